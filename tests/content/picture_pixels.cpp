/*
 * Loads a built picture through SDL_image, or takes over a given surface, and keeps it locked from
 * construction to destruction so Get can read pixel memory directly. A surface that cannot be
 * locked is freed, and the object then reports as not loaded. The ink scans all go through Get,
 * which treats points outside the picture as transparent.
 */
#include "picture_pixels.h"

#include "support/test_paths.h"

#include <SDL_image.h>

PicturePixels::PicturePixels(const std::string& relative)
    : PicturePixels(IMG_Load(TestPaths::Built(relative).c_str()))
{
}

PicturePixels::PicturePixels(SDL_Surface* surface) : mSurface(surface)
{
    if (mSurface && SDL_LockSurface(mSurface) != 0)
    {
        SDL_FreeSurface(mSurface);
        mSurface = nullptr;
    }
}

PicturePixels::~PicturePixels()
{
    if (mSurface)
    {
        SDL_UnlockSurface(mSurface);
        SDL_FreeSurface(mSurface);
    }
}

SDL_Color PicturePixels::Get(int x, int y) const
{
    SDL_Color colour = {0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= mSurface->w || y >= mSurface->h)
        return colour;
    // Combines a pixel's bytes lowest first; e.g. bytes 10 20 30 40 form 0x40302010. SDL_GetRGBA
    // then splits that value by the surface's format.
    const Uint8* row = static_cast<const Uint8*>(mSurface->pixels) + y * mSurface->pitch;
    Uint32 pixel = 0;
    const int bytes = mSurface->format->BytesPerPixel;
    for (int i = 0; i < bytes; ++i)
        pixel |= static_cast<Uint32>(row[x * bytes + i]) << (8 * i);
    SDL_GetRGBA(pixel, mSurface->format, &colour.r, &colour.g, &colour.b, &colour.unused);
    return colour;
}

bool PicturePixels::ColumnHasInk(int x, int alpha) const
{
    for (int y = 0; y < mSurface->h; ++y)
        if (Get(x, y).unused > alpha)
            return true;
    return false;
}

int PicturePixels::FirstInkColumn(int alpha) const
{
    for (int x = 0; x < mSurface->w; ++x)
        if (ColumnHasInk(x, alpha))
            return x;
    return -1;
}

int PicturePixels::LastInkColumn(int alpha) const
{
    for (int x = mSurface->w - 1; x >= 0; --x)
        if (ColumnHasInk(x, alpha))
            return x;
    return -1;
}

int PicturePixels::FirstInkRow(int alpha) const
{
    for (int y = 0; y < mSurface->h; ++y)
        for (int x = 0; x < mSurface->w; ++x)
            if (Get(x, y).unused > alpha)
                return y;
    return -1;
}
