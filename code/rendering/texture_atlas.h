#pragma once

#include <vector>

struct SDL_Surface;

// Shared textures ("pages") that hold many small pictures side by side, so
// that drawing a run of different pictures needs one texture and can go to
// OpenGL as one batch: the software renderer pays for every draw call and
// every change of texture. Each picture keeps a transparent border of one
// texel, so that smoothed or scaled drawing samples nothing of its
// neighbours, just as a picture alone in its texture samples transparent
// padding there. Pages live until the atlas goes, with the OpenGL context.
class TextureAtlas
{
public:
    // Pictures with a side above this get a texture of their own.
    static const int LARGEST_SIDE = 256;
    static const int PAGE_SIZE = 2048;

    TextureAtlas();
    ~TextureAtlas();

    // Copies the surface (blue, green, red, alpha bytes, as Image makes
    // them) into a page: the page's texture and the picture's top-left
    // texel. False when the picture is too large for the atlas, no page
    // can be made or OpenGL refuses the copy.
    bool Place(SDL_Surface* surface, unsigned int& texture, int& x, int& y);

private:
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Pictures go left to right along shelves, shelves top to bottom.
    struct Page
    {
        unsigned int texture;
        int shelfX;
        int shelfY;
        int shelfHeight;
    };

    // A new page to fill, unless one was refused before.
    bool AddPage();
    bool MakePage();

    std::vector<Page> mPages;
    // A page was refused (too large for OpenGL, or no memory for it): the
    // next would be too, and asking costs 16 MB of zeros every picture.
    bool mRefused;
};
