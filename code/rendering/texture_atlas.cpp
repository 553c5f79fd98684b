/*
 * Packs small pictures into 2048-square textures, left to right along shelves, and hands back each
 * picture's texture and top-left texel. Place opens the first page when it is needed, and a
 * further one when a picture no longer fits below the last shelf. Only the newest page is filled,
 * so space left on earlier pages stays unused. Once MakePage fails, AddPage refuses every later
 * page without asking OpenGL again.
 */
#include "rendering/texture_atlas.h"

#include "rendering/gl_errors.h"
#include "rendering/texture_limits.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cstdlib>
#include <memory>

namespace
{
    // The transparent border around each picture.
    const int BORDER = 1;
}

TextureAtlas::TextureAtlas() : mRefused(false)
{
}

TextureAtlas::~TextureAtlas()
{
    for (const Page& page : mPages)
        glDeleteTextures(1, &page.texture);
}

bool TextureAtlas::AddPage()
{
    // A failed page is remembered, so later pictures go straight to their own textures.
    if (!mRefused)
        mRefused = !MakePage();
    return !mRefused;
}

bool TextureAtlas::MakePage()
{
    // A page the implementation would not accept is refused before its 16 MB are allocated.
    if (!TextureLimits::Fits(PAGE_SIZE, PAGE_SIZE))
        return false;
    Page page = {0, 0, 0, 0};
    GLErrors::Clear("texture atlas page");
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Fully transparent, so every border and gap samples as nothing. The
    // 16 MB of zeros come from calloc, which takes them straight from the
    // system's zeroed pages instead of writing every byte.
    const std::unique_ptr<unsigned char, decltype(&std::free)> clear(
        static_cast<unsigned char*>(std::calloc(static_cast<size_t>(PAGE_SIZE) * PAGE_SIZE, 4)), &std::free);
    if (!clear)
    {
        glDeleteTextures(1, &page.texture);
        return false;
    }
    // Rows of 4-byte pixels are always 4-aligned, so this alignment matches the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, PAGE_SIZE, PAGE_SIZE, 0, GL_BGRA, GL_UNSIGNED_BYTE, clear.get());
    if (!GLErrors::Check("texture atlas page"))
    {
        glDeleteTextures(1, &page.texture);
        return false;
    }
    mPages.push_back(page);
    return true;
}

bool TextureAtlas::Place(SDL_Surface* surface, unsigned int& texture, int& x, int& y)
{
    const int w = surface->w;
    const int h = surface->h;
    // Pictures over LARGEST_SIDE go elsewhere. With the border a cell is at most 258 texels, so it
    // always fits an empty page.
    if (w <= 0 || h <= 0 || w > LARGEST_SIDE || h > LARGEST_SIDE)
        return false;
    const int cellX = w + 2 * BORDER;
    const int cellY = h + 2 * BORDER;
    if (mPages.empty() && !AddPage())
        return false;
    Page* page = &mPages.back();
    // With PAGE_SIZE 2048, a shelf at shelfX 2000 cannot take a 50-wide picture (a cell of 52, and
    // 2052 > 2048), so the shelf closes and the picture starts a new shelf below it.
    if (page->shelfX + cellX > PAGE_SIZE)
    {
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    // The full page keeps its space unfilled, and the new page starts empty at its top left.
    if (page->shelfY + cellY > PAGE_SIZE)
    {
        if (!AddPage())
            return false;
        page = &mPages.back();
    }
    // x and y point past the border, so the cell's outer ring of texels stays transparent from the
    // cleared page.
    x = page->shelfX + BORDER;
    y = page->shelfY + BORDER;
    page->shelfX += cellX;
    if (cellY > page->shelfHeight)
        page->shelfHeight = cellY;

    texture = page->texture;
    GLErrors::Clear("texture atlas picture");
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Surface rows may be padded, and giving the pitch in pixels lets OpenGL skip the padding.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface->pitch / 4);
    SDL_LockSurface(surface);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_BYTE, surface->pixels);
    SDL_UnlockSurface(surface);
    // Set back to 0 so that later uploads read rows of exactly their width.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // A refused copy leaves its cell empty; the picture gets a texture of
    // its own instead.
    return GLErrors::Check("texture atlas picture");
}
