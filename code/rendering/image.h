#pragma once

#include "rendering/drawn_areas.h"

#include <string>
#include <vector>

struct SDL_Surface;
class TextureAtlas;

// A picture held as one OpenGL texture. The texture's sides are the
// smallest powers of two that hold the picture, which sits in its top-left
// corner with fully transparent padding to the right and below. Every
// picture on screen is drawn through the Render family below; the draws
// change only the colour tint, the corners and the source rectangle.
//
// Images come from the image cache (ImageManager), which owns them, or from
// Font::Render and RenderSys::TakeScreenshot, whose caller owns them. The
// OpenGL context (RenderSys) must exist while any image is made or deleted.
//
// A small picture loaded into a texture atlas shares a page texture with
// others instead (GetTextureSizeX/Y are then the page's, and the picture
// starts at GetTexCoordLeft/Top): draws of different pictures in a row can
// then go to OpenGL as one batch. It draws exactly as it would alone.
//
// The driver may refuse a picture's texture (out of memory) after the
// picture was decoded: the picture is then refused. It keeps its size, so
// that every layout and click area built on it holds, but it has no
// texture, draws nothing and hides nothing.
class Image
{
public:
    // The picture file decoded by SDL_image; null when it cannot be read or
    // fits no texture, refused when the driver refuses its texture.
    static Image* Load(const std::string& path);
    // The same, placed in the atlas when it is small enough for it.
    static Image* Load(const std::string& path, TextureAtlas& atlas);
    // A copy of the surface, which the caller keeps; null when it fits no
    // texture, refused when the driver refuses its texture.
    static Image* Create(SDL_Surface* surface);

    // ok is false when the file cannot be read or fits no texture, and true
    // for a refused picture. With an atlas, a picture small enough for it
    // goes there; one whose copy into a page is refused gets a texture of
    // its own.
    Image(const std::string& path, bool& ok, TextureAtlas* atlas = nullptr);
    // Copies the surface's pixels, alpha as it is, without blending. Turns
    // off the surface's per-surface alpha blending, which the copy needs.
    Image(SDL_Surface* surface, bool& ok);
    ~Image();

    int GetSizeX() const { return mSizeX; }
    int GetSizeY() const { return mSizeY; }
    int GetTextureSizeX() const { return mTextureSizeX; }
    int GetTextureSizeY() const { return mTextureSizeY; }
    // The picture's width and height in texture coordinates; for a picture
    // alone in its texture, the texture coordinates of its bottom-right
    // corner.
    float GetScaleU() const;
    float GetScaleV() const;
    // The texture coordinates of the picture's top-left corner: 0 unless
    // the picture is in an atlas.
    float GetTexCoordLeft() const;
    float GetTexCoordTop() const;
    bool IsInAtlas() const { return !mOwnsTexture; }
    // The driver refused the texture: GetSizeX/Y are the decoded picture's,
    // the texture's sides and coordinates 0, and there are no drawn areas.
    bool IsRefused() const { return mTexture == 0; }
    // For drawing in code/rendering that binds the texture itself, and to
    // tell textures apart; 0 for a refused picture, which such drawing
    // leaves out.
    unsigned int GetGLHandle() const { return mTexture; }

    // One quad of an unscaled draw: screen corners and texture coordinates.
    struct Quad
    {
        float left, top, right, bottom;
        float u0, v0, u1, v1;
    };
    // The parts of the picture that hold a texel of alpha above 0: all that
    // an unscaled, unsmoothed draw can show.
    const std::vector<DrawnAreas::Area>& GetDrawnAreas() const { return mDrawnAreas; }
    // Every texel has alpha 255: drawn untinted, it hides what is below it.
    bool IsOpaque() const { return mOpaque; }
    // Where one of them goes when the picture is drawn unscaled with its
    // top-left corner at (x, y), mirrored as asked.
    Quad GetAreaQuad(const DrawnAreas::Area& area, int x, int y, bool flipX, bool flipY) const;

    // The tint multiplies the picture's colour and alpha. smooth filters
    // linearly, else the nearest texel is taken. Texels of alpha 0 are never
    // drawn; the rest blend over what is there. Each draw leaves texturing,
    // blending (source alpha, one minus source alpha) and the alpha test
    // (alpha above 0) switched on, and the texture environment at its
    // default, modulation. A refused picture draws nothing: it changes no
    // OpenGL state and leaves the pictures held back as they are.
    //
    // An untinted picture drawn unscaled and unsmoothed that is not opaque
    // is held back, and goes to OpenGL with the next ones from its texture
    // (an atlas page) as one draw: a screen of sprites costs the software
    // renderer one draw instead of one each. They go when any other picture
    // is drawn, the screen is cleared or shown, or FlushBatch is called.

    // Draws the pictures held back. Every other drawing of code/rendering
    // (shapes, clips, transforms, copies of the screen, lit meshes) calls
    // it first, so that it comes after them and they are drawn as they
    // were asked for; nothing outside it talks to OpenGL.
    static void FlushBatch();

    // Top-left corner at (x, y). Unsmoothed, only the drawn areas are sent.
    void Render(int x, int y, float r, float g, float b, float a, bool smooth) const;
    void Render(int x, int y, bool flipX, bool flipY, float r, float g, float b, float a, bool smooth) const;
    // Unscaled and unsmoothed, and held back whatever the tint: a run of
    // pictures of one page with tints of their own (the battle map, dimmed
    // or fogged tile by tile) goes to OpenGL as one draw. An opaque picture
    // blends like any other then.
    void RenderHeldBack(int x, int y, bool flipX, bool flipY, float r, float g, float b, float a) const;
    // Centred on (x, y), its size multiplied by scale, turned by angle
    // radians about its centre (clockwise on screen).
    void RenderRotated(int x, int y, bool flipX, bool flipY, float r, float g, float b, float a, bool smooth,
                       float angle, float scale) const;
    // The general form: the source rectangle (fractions of the picture,
    // (0, 0, 1, 1) for all of it, mirrored by the flips) drawn into the
    // quadrilateral whose corners go clockwise from the source's top-left.
    void Render(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, bool flipX, bool flipY, float r,
                float g, float b, float a, bool smooth, float left, float top, float right, float bottom) const;
    // Fills the rectangle by repeating the texture (not the picture: a side
    // that is no power of two repeats with its transparent padding), never
    // smoothed.
    void RenderTiled(int x, int y, int w, int h, float r, float g, float b, float a) const;

private:
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Whether a picture of that size fits a texture of its own; whether the
    // driver then has the memory for it shows only when it is made.
    static bool Fits(int sizeX, int sizeY);
    bool Upload(SDL_Surface* surface, TextureAtlas* atlas);
    bool PlaceInAtlas(SDL_Surface* surface, TextureAtlas& atlas);
    // RenderTiled for a picture in an atlas, whose page cannot repeat it:
    // one quad per repeat, the same texels as the repeating texture shows.
    void RenderTiledQuads(int x, int y, int w, int h, float r, float g, float b, float a) const;

    unsigned int mTexture;
    int mSizeX;
    int mSizeY;
    int mTextureSizeX;
    int mTextureSizeY;
    // The picture's top-left texel in its texture.
    int mOriginX;
    int mOriginY;
    bool mOwnsTexture;
    std::vector<DrawnAreas::Area> mDrawnAreas;
    bool mOpaque;
};
