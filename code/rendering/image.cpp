#include "rendering/image.h"

#include "rendering/rotate_2d.h"
#include "rendering/texture_limits.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

namespace
{
    // The byte order red, green, blue, alpha in memory, whatever the
    // machine's word order, which is what GL_RGBA with unsigned bytes reads.
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    const Uint32 RED_MASK = 0xFF000000, GREEN_MASK = 0x00FF0000, BLUE_MASK = 0x0000FF00, ALPHA_MASK = 0x000000FF;
#else
    const Uint32 RED_MASK = 0x000000FF, GREEN_MASK = 0x0000FF00, BLUE_MASK = 0x00FF0000, ALPHA_MASK = 0xFF000000;
#endif

    // Beyond any texture an implementation takes; keeps the power-of-two
    // rounding within its range.
    const int LARGEST_SIDE = 1 << 24;

    void SetDrawState(unsigned int texture, GLint filter, GLint wrap)
    {
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.0f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
}

Image* Image::Load(const std::string& path)
{
    bool ok = false;
    Image* image = new Image(path, ok);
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

Image::Image(const std::string& path, bool& ok)
    : mTexture(0), mSizeX(0), mSizeY(0), mTextureSizeX(0), mTextureSizeY(0)
{
    ok = false;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface)
        return;
    ok = Upload(surface);
    SDL_FreeSurface(surface);
}

Image::Image(SDL_Surface* surface, bool& ok)
    : mTexture(0), mSizeX(0), mSizeY(0), mTextureSizeX(0), mTextureSizeY(0)
{
    ok = surface && Upload(surface);
}

Image::~Image()
{
    if (mTexture)
        glDeleteTextures(1, &mTexture);
}

bool Image::Upload(SDL_Surface* surface)
{
    if (surface->w <= 0 || surface->h <= 0 || surface->w > LARGEST_SIDE || surface->h > LARGEST_SIDE)
        return false;
    const int textureSizeX = NearestPowerOf2RoundUp(surface->w);
    const int textureSizeY = NearestPowerOf2RoundUp(surface->h);
    if (!TextureLimits::Fits(textureSizeX, textureSizeY))
        return false;

    SDL_Surface* padded = SDL_CreateRGBSurface(SDL_SWSURFACE, textureSizeX, textureSizeY, 32, RED_MASK, GREEN_MASK,
                                               BLUE_MASK, ALPHA_MASK);
    if (!padded)
        return false;
    SDL_FillRect(padded, nullptr, 0);
    // Without per-surface alpha the blit copies the source's alpha channel
    // as it is instead of blending it over the transparent padding.
    SDL_SetAlpha(surface, 0, 0);
    SDL_SetAlpha(padded, 0, 0);
    SDL_Rect area = {0, 0, static_cast<Uint16>(surface->w), static_cast<Uint16>(surface->h)};
    SDL_BlitSurface(surface, &area, padded, nullptr);

    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &mTexture);
    ASSERT(glGetError() == GL_NO_ERROR);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    ASSERT(glGetError() == GL_NO_ERROR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, padded->pitch / 4);
    SDL_LockSurface(padded);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, textureSizeX, textureSizeY, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded->pixels);
    SDL_UnlockSurface(padded);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(padded);
    // The proxy check passed, so only a lack of memory can refuse the
    // upload now: that is a picture the game does without, not a fault.
    const GLenum error = glGetError();
    if (error == GL_OUT_OF_MEMORY)
        return false;
    ASSERT(error == GL_NO_ERROR);

    mSizeX = surface->w;
    mSizeY = surface->h;
    mTextureSizeX = textureSizeX;
    mTextureSizeY = textureSizeY;
    return true;
}

float Image::GetScaleU() const
{
    return mTextureSizeX ? static_cast<float>(mSizeX) / static_cast<float>(mTextureSizeX) : 0.0f;
}

float Image::GetScaleV() const
{
    return mTextureSizeY ? static_cast<float>(mSizeY) / static_cast<float>(mTextureSizeY) : 0.0f;
}

void Image::Render(int x, int y, float r, float g, float b, float a, bool smooth) const
{
    Render(x, y, false, false, r, g, b, a, smooth);
}

void Image::Render(int x, int y, bool flipX, bool flipY, float r, float g, float b, float a, bool smooth) const
{
    Render(x, y, x + mSizeX, y, x + mSizeX, y + mSizeY, x, y + mSizeY, flipX, flipY, r, g, b, a, smooth, 0.0f,
           0.0f, 1.0f, 1.0f);
}

void Image::RenderRotated(int x, int y, bool flipX, bool flipY, float r, float g, float b, float a, bool smooth,
                          float angle, float scale) const
{
    const float halfX = 0.5f * scale * static_cast<float>(mSizeX);
    const float halfY = 0.5f * scale * static_cast<float>(mSizeY);
    float cornersX[4] = {-halfX, halfX, halfX, -halfX};
    float cornersY[4] = {-halfY, -halfY, halfY, halfY};
    int screenX[4];
    int screenY[4];
    for (int i = 0; i < 4; ++i)
    {
        Rotate2D(cornersX[i], cornersY[i], angle);
        screenX[i] = static_cast<int>(cornersX[i] + static_cast<float>(x));
        screenY[i] = static_cast<int>(cornersY[i] + static_cast<float>(y));
    }
    Render(screenX[0], screenY[0], screenX[1], screenY[1], screenX[2], screenY[2], screenX[3], screenY[3], flipX,
           flipY, r, g, b, a, smooth, 0.0f, 0.0f, 1.0f, 1.0f);
}

void Image::Render(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, bool flipX, bool flipY, float r,
                   float g, float b, float a, bool smooth, float left, float top, float right, float bottom) const
{
    SetDrawState(mTexture, smooth ? GL_LINEAR : GL_NEAREST, GL_CLAMP);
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
    left *= GetScaleU();
    right *= GetScaleU();
    top *= GetScaleV();
    bottom *= GetScaleV();

    glColor4f(r, g, b, a);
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
    ASSERT(glGetError() == GL_NO_ERROR);
}

void Image::RenderTiled(int x, int y, int w, int h, float r, float g, float b, float a) const
{
    SetDrawState(mTexture, GL_NEAREST, GL_REPEAT);
    const float u = static_cast<float>(w) / static_cast<float>(mTextureSizeX);
    const float v = static_cast<float>(h) / static_cast<float>(mTextureSizeY);
    const float left = static_cast<float>(x);
    const float top = static_cast<float>(y);
    const float right = static_cast<float>(x + w);
    const float bottom = static_cast<float>(y + h);

    glColor4f(r, g, b, a);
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
    ASSERT(glGetError() == GL_NO_ERROR);
}
