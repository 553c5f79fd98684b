/*
 * Makes OpenGL textures from image files or SDL surfaces and draws them as quads. A picture takes
 * a region of a TextureAtlas page, which it does not own, or else a power-of-two texture of its
 * own padded with transparency. Either way it records the areas holding visible texels and whether
 * every texel is opaque. Unscaled, unsmoothed, untinted pictures that are not opaque go into one
 * file-wide batch; it is sent when a picture of another texture or any other kind of draw comes,
 * or when an Image is destroyed. Every other draw path flushes the batch first, which keeps
 * drawing order. A texture the driver refuses is deleted, while the picture keeps its size.
 */
#include "rendering/image.h"

#include "rendering/gl_errors.h"
#include "rendering/picture_shading.h"
#include "rendering/rgba_masks.h"
#include "rendering/rotate_2d.h"
#include "rendering/texture_atlas.h"
#include "rendering/texture_limits.h"
#include "utils/math.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace
{
    // Beyond any texture an implementation takes; keeps the power-of-two
    // rounding within its range.
    const int LARGEST_SIDE = 1 << 24;

    // Sampled at the nearest texel, clamping to the edge texels shows exactly
    // what clamping to the (never sampled) border does, and the software
    // renderer has a much faster sampler for it than for a border.
    GLint Clamping(GLint filter)
    {
        return filter == GL_NEAREST ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    }

    // Every draw sets this whole state itself. Filter and wrap are parameters of the bound texture
    // object, so on a shared atlas page they stay as the last draw left them.
    void SetDrawState(unsigned int texture, GLint filter, GLint wrap)
    {
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_ALPHA_TEST);
        // Drops exactly the texels of alpha 0, the same ones DrawnAreas leaves out.
        glAlphaFunc(GL_GREATER, 0.0f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }

    // 16 quads a draw.
    const int CORNERS_PER_DRAW = 64;

    // The unscaled pictures held back: their texture, for each corner of
    // their quads x, y, u and v, and, once any of them is tinted, each
    // corner's tint. Untinted, they are drawn through the copying shader; a
    // tint needs the corners' colours and modulation.
    class Batch
    {
    public:
        unsigned int GetTexture() const { return mTexture; }

        void Add(unsigned int texture, const Image::Quad& quad, float r, float g, float b, float a)
        {
            // Callers flush before adding a quad of another texture, so the last texture given
            // names every quad held.
            mTexture = texture;
            const bool tinted = r < 1.0f || g < 1.0f || b < 1.0f || a < 1.0f;
            if (tinted && !mTinted)
            {
                // Tints hold four floats per corner, as the corners do, so mCorners.size() white
                // entries cover every corner already added.
                mTints.assign(mCorners.size(), 1.0f);
                mTinted = true;
            }
            // Corners go top-left, top-right, bottom-right, bottom-left, the order the
            // immediate-mode paths use too.
            AddCorner(quad.left, quad.top, quad.u0, quad.v0, r, g, b, a);
            AddCorner(quad.right, quad.top, quad.u1, quad.v0, r, g, b, a);
            AddCorner(quad.right, quad.bottom, quad.u1, quad.v1, r, g, b, a);
            AddCorner(quad.left, quad.bottom, quad.u0, quad.v1, r, g, b, a);
        }

        void Send()
        {
            if (mCorners.empty())
                return;
            SetDrawState(mTexture, GL_NEAREST, Clamping(GL_NEAREST));
            const GLsizei stride = 4 * sizeof(float);
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            // Each corner is 16 bytes: x and y at its start, u and v two floats on, hence data() +
            // 2.
            glVertexPointer(2, GL_FLOAT, stride, mCorners.data());
            glTexCoordPointer(2, GL_FLOAT, stride, mCorners.data() + 2);
            if (!mTinted)
            {
                const PictureShading::Scope shading(1.0f, 1.0f, 1.0f, 1.0f, true);
                DrawQuads();
            }
            else
            {
                glEnableClientState(GL_COLOR_ARRAY);
                // Stride 0 means the tints are packed, four floats per corner.
                glColorPointer(4, GL_FLOAT, 0, mTints.data());
                DrawQuads();
                glDisableClientState(GL_COLOR_ARRAY);
            }
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisableClientState(GL_VERTEX_ARRAY);
            // Emptied only after drawing, since the client arrays point into these vectors.
            mCorners.clear();
            mTints.clear();
            mTinted = false;
            GLErrors::Check("pictures held back");
        }

    private:
        void AddCorner(float x, float y, float u, float v, float r, float g, float b, float a)
        {
            mCorners.insert(mCorners.end(), {x, y, u, v});
            if (mTinted)
                mTints.insert(mTints.end(), {r, g, b, a});
        }

        void DrawQuads() const
        {
            // The software renderer takes a quad for a screen-aligned
            // rectangle only in a draw that fits its vertex buffer whole
            // (4 KB); a longer one is split and goes through its general
            // path, slower than one draw per picture.
            const GLsizei corners = static_cast<GLsizei>(mCorners.size() / 4);
            // There are four floats per corner. With 40 quads, the 160 corners go out in draws of
            // 64, 64 and 32; 64 is a multiple of 4, so no quad is split between draws.
            for (GLsizei first = 0; first < corners; first += CORNERS_PER_DRAW)
                glDrawArrays(GL_QUADS, first, Min(CORNERS_PER_DRAW, corners - first));
        }

        unsigned int mTexture = 0;
        std::vector<float> mCorners;
        bool mTinted = false;
        std::vector<float> mTints;
    };

    // One batch serves all images and holds quads of a single texture at a time.
    Batch gBatch;
}

Image* Image::Load(const std::string& path)
{
    bool ok = false;
    // The constructor reports success through ok; a failed image is deleted and null is returned,
    // as in the two loaders below.
    Image* image = new Image(path, ok);
    if (!ok)
    {
        delete image;
        return nullptr;
    }
    return image;
}

Image* Image::Load(const std::string& path, TextureAtlas& atlas)
{
    bool ok = false;
    Image* image = new Image(path, ok, &atlas);
    if (!ok)
    {
        delete image;
        return nullptr;
    }
    return image;
}

Image* Image::Create(SDL_Surface* surface)
{
    bool ok = false;
    Image* image = new Image(surface, ok);
    if (!ok)
    {
        delete image;
        return nullptr;
    }
    return image;
}

Image::Image(const std::string& path, bool& ok, TextureAtlas* atlas)
    : mTexture(0), mSizeX(0), mSizeY(0), mTextureSizeX(0), mTextureSizeY(0), mOriginX(0), mOriginY(0),
      mOwnsTexture(true), mOpaque(false)
{
    ok = false;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface)
        return;
    // The file's surface is freed whether the upload worked or not; Upload only copies from it.
    ok = Upload(surface, atlas);
    SDL_FreeSurface(surface);
}

Image::Image(SDL_Surface* surface, bool& ok)
    : mTexture(0), mSizeX(0), mSizeY(0), mTextureSizeX(0), mTextureSizeY(0), mOriginX(0), mOriginY(0),
      mOwnsTexture(true), mOpaque(false)
{
    // A null surface fails before Upload; this constructor does not free the surface it is given.
    ok = surface && Upload(surface, nullptr);
}

Image::~Image()
{
    // A picture held back may be this one, whose texture goes now.
    FlushBatch();
    // An atlas page belongs to the atlas and a refused picture holds texture 0, so neither is
    // deleted here.
    if (mTexture && mOwnsTexture)
        glDeleteTextures(1, &mTexture);
}

bool Image::PlaceInAtlas(SDL_Surface* surface, TextureAtlas& atlas)
{
    // Empty pictures, and ones beyond the atlas's side limit, go to the own-texture path instead.
    if (surface->w <= 0 || surface->h <= 0 || surface->w > TextureAtlas::LARGEST_SIDE ||
        surface->h > TextureAtlas::LARGEST_SIDE)
        return false;
    // A 32-bit copy in the TexelMasks layout, whatever the source's format, so that Place and the
    // area scan get 4-byte texels.
    SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, surface->h, 32, TexelMasks::RED,
                                             TexelMasks::GREEN, TexelMasks::BLUE, TexelMasks::ALPHA);
    if (!copy)
        return false;
    // As for a texture of its own: the source's alpha copied, not blended.
    SDL_SetAlpha(surface, 0, 0);
    SDL_SetAlpha(copy, 0, 0);
    SDL_BlitSurface(surface, nullptr, copy, nullptr);
    unsigned int texture = 0;
    int x = 0;
    int y = 0;
    const bool placed = atlas.Place(copy, texture, x, y);
    if (placed)
    {
        // Areas are found in the picture's own coordinates; GetAreaQuad adds its place on the
        // page.
        const unsigned char* pixels = static_cast<const unsigned char*>(copy->pixels);
        mDrawnAreas = DrawnAreas::Find(pixels, copy->pitch, copy->w, copy->h);
        mOpaque = DrawnAreas::IsOpaque(pixels, copy->pitch, copy->w, copy->h);
    }
    SDL_FreeSurface(copy);
    if (!placed)
        return false;
    mTexture = texture;
    mOwnsTexture = false;
    mSizeX = surface->w;
    mSizeY = surface->h;
    // The page size stands as the texture size, so texture coordinates become fractions of the
    // whole page: the picture spans from x / PAGE_SIZE to (x + w) / PAGE_SIZE.
    mTextureSizeX = TextureAtlas::PAGE_SIZE;
    mTextureSizeY = TextureAtlas::PAGE_SIZE;
    mOriginX = x;
    mOriginY = y;
    return true;
}

bool Image::Fits(int sizeX, int sizeY)
{
    // Sizes are bounded before rounding so that NearestPowerOf2RoundUp stays in range;
    // TextureLimits then judges the rounded size, for example 100 by 30 as 128 by 32.
    return sizeX > 0 && sizeY > 0 && sizeX <= LARGEST_SIDE && sizeY <= LARGEST_SIDE &&
           TextureLimits::Fits(NearestPowerOf2RoundUp(sizeX), NearestPowerOf2RoundUp(sizeY));
}

bool Image::Upload(SDL_Surface* surface, TextureAtlas* atlas)
{
    // The atlas is tried first; if it cannot take the picture, the picture gets a texture of its
    // own.
    if (atlas && PlaceInAtlas(surface, *atlas))
        return true;
    if (!Fits(surface->w, surface->h))
        return false;
    const int textureSizeX = NearestPowerOf2RoundUp(surface->w);
    const int textureSizeY = NearestPowerOf2RoundUp(surface->h);

    SDL_Surface* padded = SDL_CreateRGBSurface(SDL_SWSURFACE, textureSizeX, textureSizeY, 32, TexelMasks::RED,
                                               TexelMasks::GREEN, TexelMasks::BLUE, TexelMasks::ALPHA);
    if (!padded)
        return false;
    // The padding is transparent, so the alpha test drops it; RenderTiled shows it as gaps between
    // copies.
    SDL_FillRect(padded, nullptr, 0);
    // Without per-surface alpha the blit copies the source's alpha channel
    // as it is instead of blending it over the transparent padding.
    SDL_SetAlpha(surface, 0, 0);
    SDL_SetAlpha(padded, 0, 0);
    SDL_Rect area = {0, 0, static_cast<Uint16>(surface->w), static_cast<Uint16>(surface->h)};
    SDL_BlitSurface(surface, &area, padded, nullptr);

    // Errors left by earlier drawing are drained first, so the Check below sees only this
    // upload's.
    GLErrors::Clear("picture upload");
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // Stored on the texture, though SetDrawState sets filter and wrap again at each draw.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row length counts texels of 4 bytes each; it is set back to 0 after the upload so that later
    // uploads read packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, padded->pitch / 4);
    SDL_LockSurface(padded);
    // GL_BGRA with unsigned bytes reads each texel's bytes as blue, green, red, alpha.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureSizeX, textureSizeY, 0, GL_BGRA, GL_UNSIGNED_BYTE, padded->pixels);
    const unsigned char* pixels = static_cast<const unsigned char*>(padded->pixels);
    // Only the picture's own width and height are scanned, not the padding.
    mDrawnAreas = DrawnAreas::Find(pixels, padded->pitch, surface->w, surface->h);
    mOpaque = DrawnAreas::IsOpaque(pixels, padded->pitch, surface->w, surface->h);
    SDL_UnlockSurface(padded);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(padded);
    mSizeX = surface->w;
    mSizeY = surface->h;
    // The proxy check passed, but the driver may still refuse (a lack of
    // memory): the picture is refused, kept at its size so that whatever is
    // laid out by it or clicked on it stays where the player expects it.
    if (!GLErrors::Check("picture upload"))
    {
        glDeleteTextures(1, &mTexture);
        mTexture = 0;
        mDrawnAreas.clear();
        mOpaque = false;
        return true;
    }
    // Recorded only on success; a refused picture keeps 0, for which the getters below return 0.
    mTextureSizeX = textureSizeX;
    mTextureSizeY = textureSizeY;
    return true;
}

float Image::GetScaleU() const
{
    // A picture 100 pixels wide in a 128 texture gives 0.78125.
    return mTextureSizeX ? static_cast<float>(mSizeX) / static_cast<float>(mTextureSizeX) : 0.0f;
}

float Image::GetScaleV() const
{
    return mTextureSizeY ? static_cast<float>(mSizeY) / static_cast<float>(mTextureSizeY) : 0.0f;
}

float Image::GetTexCoordLeft() const
{
    // 0 for a texture of its own, whose picture starts at its corner.
    return mTextureSizeX ? static_cast<float>(mOriginX) / static_cast<float>(mTextureSizeX) : 0.0f;
}

float Image::GetTexCoordTop() const
{
    return mTextureSizeY ? static_cast<float>(mOriginY) / static_cast<float>(mTextureSizeY) : 0.0f;
}

void Image::Render(int x, int y, float r, float g, float b, float a, bool smooth) const
{
    Render(x, y, false, false, r, g, b, a, smooth);
}

void Image::Render(int x, int y, bool flipX, bool flipY, float r, float g, float b, float a, bool smooth) const
{
    if (IsRefused())
        return;
    if (smooth)
    {
        // Smoothing goes through the general quad path, over the whole picture with its top-left
        // at (x, y).
        Render(x, y, x + mSizeX, y, x + mSizeX, y + mSizeY, x, y + mSizeY, flipX, flipY, r, g, b, a, smooth, 0.0f,
               0.0f, 1.0f, 1.0f);
        return;
    }
    // Unscaled and unsmoothed, each pixel shows one texel: the transparent
    // ones would be dropped anyway.
    const bool untinted = r >= 1.0f && g >= 1.0f && b >= 1.0f && a >= 1.0f;
    // A picture is held back only when it is untinted and not opaque; every other unsmoothed draw
    // goes straight out below.
    if (untinted && !mOpaque)
    {
        RenderHeldBack(x, y, flipX, flipY, r, g, b, a);
        return;
    }
    // Held-back quads were drawn earlier and must end up below this one.
    FlushBatch();
    SetDrawState(mTexture, GL_NEAREST, Clamping(GL_NEAREST));
    // An opaque picture drawn at full alpha replaces what is below it:
    // blending and the alpha test would change nothing, and without them
    // the software renderer copies the texels instead of shading each pixel.
    const bool replaces = mOpaque && a >= 1.0f;
    // Only the alpha of the tint decides, so a tinted opaque picture at full alpha also draws with
    // blending off.
    if (replaces)
    {
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
    }
    const PictureShading::Scope shading(r, g, b, a, true);
    glBegin(GL_QUADS);
    // For an opaque picture the bands merge into one area: 64 by 40 gives bands of 16, 16 and 8
    // rows over all 64 columns, joined into one 64 by 40 quad.
    for (const DrawnAreas::Area& area : mDrawnAreas)
    {
        const Quad quad = GetAreaQuad(area, x, y, flipX, flipY);
        glTexCoord2f(quad.u0, quad.v0);
        glVertex2f(quad.left, quad.top);
        glTexCoord2f(quad.u1, quad.v0);
        glVertex2f(quad.right, quad.top);
        glTexCoord2f(quad.u1, quad.v1);
        glVertex2f(quad.right, quad.bottom);
        glTexCoord2f(quad.u0, quad.v1);
        glVertex2f(quad.left, quad.bottom);
    }
    glEnd();
    if (replaces)
    {
        glEnable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
    }
    GLErrors::Check("picture");
}

void Image::RenderHeldBack(int x, int y, bool flipX, bool flipY, float r, float g, float b, float a) const
{
    if (IsRefused())
        return;
    // Pictures on the same atlas page share a texture, so successive ones join one batch.
    if (gBatch.GetTexture() != mTexture)
        FlushBatch();
    for (const DrawnAreas::Area& area : mDrawnAreas)
        gBatch.Add(mTexture, GetAreaQuad(area, x, y, flipX, flipY), r, g, b, a);
}

void Image::FlushBatch()
{
    gBatch.Send();
}

// Mirrored, with mSizeX 32, an area at x 4 that is 8 wide lands at x + 20, and its u runs from
// right to left.
Image::Quad Image::GetAreaQuad(const DrawnAreas::Area& area, int x, int y, bool flipX, bool flipY) const
{
    // A mirrored picture shows the area at the mirrored place, its texels
    // read from the other side.
    const int left = x + (flipX ? mSizeX - area.x - area.w : area.x);
    const int top = y + (flipY ? mSizeY - area.y - area.h : area.y);
    const float texelU = 1.0f / static_cast<float>(mTextureSizeX);
    const float texelV = 1.0f / static_cast<float>(mTextureSizeY);
    // Area edges land on texel boundaries, which nearest sampling reads exactly.
    const float areaLeft = static_cast<float>(mOriginX + area.x) * texelU;
    const float areaRight = static_cast<float>(mOriginX + area.x + area.w) * texelU;
    const float areaTop = static_cast<float>(mOriginY + area.y) * texelV;
    const float areaBottom = static_cast<float>(mOriginY + area.y + area.h) * texelV;
    Quad quad;
    quad.left = static_cast<float>(left);
    quad.top = static_cast<float>(top);
    quad.right = static_cast<float>(left + area.w);
    quad.bottom = static_cast<float>(top + area.h);
    quad.u0 = flipX ? areaRight : areaLeft;
    quad.u1 = flipX ? areaLeft : areaRight;
    quad.v0 = flipY ? areaBottom : areaTop;
    quad.v1 = flipY ? areaTop : areaBottom;
    return quad;
}

void Image::RenderRotated(int x, int y, bool flipX, bool flipY, float r, float g, float b, float a, bool smooth,
                          float angle, float scale) const
{
    // Here (x, y) is the centre, unlike Render's top-left: 32 by 16 at scale 2 gives corners at
    // ±32, ±16 before turning.
    const float halfX = 0.5f * scale * static_cast<float>(mSizeX);
    const float halfY = 0.5f * scale * static_cast<float>(mSizeY);
    float cornersX[4] = {-halfX, halfX, halfX, -halfX};
    float cornersY[4] = {-halfY, -halfY, halfY, halfY};
    int screenX[4];
    int screenY[4];
    for (int i = 0; i < 4; ++i)
    {
        Rotate2D(cornersX[i], cornersY[i], angle);
        // The cast truncates toward zero.
        screenX[i] = static_cast<int>(cornersX[i] + static_cast<float>(x));
        screenY[i] = static_cast<int>(cornersY[i] + static_cast<float>(y));
    }
    Render(screenX[0], screenY[0], screenX[1], screenY[1], screenX[2], screenY[2], screenX[3], screenY[3], flipX,
           flipY, r, g, b, a, smooth, 0.0f, 0.0f, 1.0f, 1.0f);
}

void Image::Render(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, bool flipX, bool flipY, float r,
                   float g, float b, float a, bool smooth, float left, float top, float right, float bottom) const
{
    if (IsRefused())
        return;
    FlushBatch();
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    SetDrawState(mTexture, filter, Clamping(filter));
    // Flipping mirrors the 0..1 sub-rectangle before it is mapped into the texture: left 0 and
    // right 1 become 1 and 0.
    if (flipX)
    {
        left = 1.0f - left;
        right = 1.0f - right;
    }
    if (flipY)
    {
        top = 1.0f - top;
        bottom = 1.0f - bottom;
    }
    // Maps picture fractions to texture fractions: right 1 for a picture 100 wide in a 128 texture
    // becomes 0.78125.
    left = GetTexCoordLeft() + left * GetScaleU();
    right = GetTexCoordLeft() + right * GetScaleU();
    top = GetTexCoordTop() + top * GetScaleV();
    bottom = GetTexCoordTop() + bottom * GetScaleV();

    // Turned, the quad is no rectangle on screen and gains nothing.
    const bool upright = y0 == y1 && x1 == x2 && y2 == y3 && x3 == x0;
    // The corners count as upright when they come as from the unturned call: the top pair level,
    // the right and left pairs vertical.
    const PictureShading::Scope shading(r, g, b, a, upright);
    glBegin(GL_QUADS);
    glTexCoord2f(left, top);
    glVertex2i(x0, y0);
    glTexCoord2f(right, top);
    glVertex2i(x1, y1);
    glTexCoord2f(right, bottom);
    glVertex2i(x2, y2);
    glTexCoord2f(left, bottom);
    glVertex2i(x3, y3);
    glEnd();
    GLErrors::Check("scaled or turned picture");
}

void Image::RenderTiled(int x, int y, int w, int h, float r, float g, float b, float a) const
{
    if (IsRefused())
        return;
    FlushBatch();
    // An atlas page holds other pictures, which GL_REPEAT would repeat too, so the copies are
    // drawn as quads instead.
    if (!mOwnsTexture)
    {
        RenderTiledQuads(x, y, w, h, r, g, b, a);
        return;
    }
    SetDrawState(mTexture, GL_NEAREST, GL_REPEAT);
    // The texture repeats every texture size, padding included: a 100 by 100 picture in a 128 by
    // 128 texture, tiled 256 wide, gives u 2 and copies at x and x + 128 with 28-pixel gaps.
    const float u = static_cast<float>(w) / static_cast<float>(mTextureSizeX);
    const float v = static_cast<float>(h) / static_cast<float>(mTextureSizeY);
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    const float right = static_cast<float>(x + w);
    const float bottom = static_cast<float>(y + h);

    // The fast path samples within the texture only, never repeating it.
    const PictureShading::Scope shading(r, g, b, a, false);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(left, top);
    glTexCoord2f(u, 0.0f);
    glVertex2f(right, top);
    glTexCoord2f(u, v);
    glVertex2f(right, bottom);
    glTexCoord2f(0.0f, v);
    glVertex2f(left, bottom);
    glEnd();
    GLErrors::Check("tiled picture");
}

void Image::RenderTiledQuads(int x, int y, int w, int h, float r, float g, float b, float a) const
{
    // Spacing by the rounded picture size, not the page size, matches the look of a picture with
    // its own texture.
    SetDrawState(mTexture, GL_NEAREST, Clamping(GL_NEAREST));
    // The repeating texture of a picture alone repeats every power of two
    // with transparent padding between the copies: so do the quads.
    const int pitchX = NearestPowerOf2RoundUp(mSizeX);
    const int pitchY = NearestPowerOf2RoundUp(mSizeY);
    const float texelU = 1.0f / static_cast<float>(mTextureSizeX);
    const float texelV = 1.0f / static_cast<float>(mTextureSizeY);
    const PictureShading::Scope shading(r, g, b, a, true);
    glBegin(GL_QUADS);
    for (int top = y; top < y + h; top += pitchY)
    {
        // The last copies are clipped: h 150, mSizeY 100 and pitch 128 give 100 rows, then 22 rows
        // at y + 128.
        const int rows = Min(mSizeY, y + h - top);
        for (int left = x; left < x + w; left += pitchX)
        {
            const int columns = Min(mSizeX, x + w - left);
            // Each copy reads from the origin, so clipping cuts its right and bottom.
            const float u0 = static_cast<float>(mOriginX) * texelU;
            const float v0 = static_cast<float>(mOriginY) * texelV;
            const float u1 = static_cast<float>(mOriginX + columns) * texelU;
            const float v1 = static_cast<float>(mOriginY + rows) * texelV;
            glTexCoord2f(u0, v0);
            glVertex2i(left, top);
            glTexCoord2f(u1, v0);
            glVertex2i(left + columns, top);
            glTexCoord2f(u1, v1);
            glVertex2i(left + columns, top + rows);
            glTexCoord2f(u0, v1);
            glVertex2i(left, top + rows);
        }
    }
    glEnd();
    GLErrors::Check("tiled picture in an atlas");
}
