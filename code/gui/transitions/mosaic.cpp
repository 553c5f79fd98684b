/*
 * Takes a screenshot as an SDL surface plus its raw pixels. Once its accumulated time is above 0,
 * each update doubles the block size and rebuilds a picture in which every block takes the colour
 * of one source pixel near its middle. Render stretches that picture over the screen, with alpha
 * falling as the blocks grow. The mosaic frees the surface, the pixel buffer and the picture in
 * its destructor.
 */
#include "gui/transitions/mosaic.h"

#include <SDL.h>

#include "rendering/image.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/math.h"

Mosaic::Mosaic()
    : mSurface(nullptr), mPixels(nullptr), mPicture(nullptr), mBlockSize(1), mTimer(0.0f)
{
    RenderSys::GetSingleton()->TakeScreenshot(mSurface, mPixels);
    // Without a surface the mosaic stays empty and counts as complete.
    if (mSurface == nullptr)
        return;
    // RebuildPicture copies four bytes a pixel with rows packed end to end, so it relies on this
    // layout.
    ASSERT(mSurface->format->BitsPerPixel == 32);
    ASSERT(mSurface->pitch == mSurface->w * 4);
    mBlockPixels.resize(static_cast<size_t>(mSurface->pitch) * mSurface->h);
    mPicture = Image::Create(mSurface);
}

Mosaic::~Mosaic()
{
    delete mPicture;
    if (mSurface != nullptr)
        SDL_FreeSurface(mSurface);
    delete[] mPixels;
}

bool Mosaic::IsComplete() const
{
    // Doubling from 1 reaches 256 after eight updates, the first size above 255.
    return mSurface == nullptr || mBlockSize > 255;
}

void Mosaic::Update(float dt)
{
    mTimer += dt;
    if (mTimer <= 0.0f || mSurface == nullptr)
        return;
    // Min holds the size at 256 once it is reached.
    mBlockSize = Min(mBlockSize * 2, 256);
    RebuildPicture();
}

void Mosaic::RebuildPicture()
{
    const int w = mSurface->w;
    const int h = mSurface->h;
    const int size = mBlockSize;
    for (int y = 0; y < h; ++y)
    {
        // Takes the row at the middle of the block, capped at the last row: with size 4, rows 0 to
        // 3 copy row 2.
        const int sourceY = Min((y / size) * size + size / 2, h - 1);
        for (int x = 0; x < w; ++x)
        {
            const int sourceX = Min((x / size) * size + size / 2, w - 1);
            const unsigned char* from = mPixels + (static_cast<size_t>(sourceY) * w + sourceX) * 4;
            unsigned char* to = &mBlockPixels[(static_cast<size_t>(y) * w + x) * 4];
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = from[3];
        }
    }
    const SDL_PixelFormat* format = mSurface->format;
    SDL_Surface* blocks = SDL_CreateRGBSurfaceFrom(mBlockPixels.data(), w, h, 32, w * 4, format->Rmask,
                                                   format->Gmask, format->Bmask, format->Amask);
    delete mPicture;
    // If the surface cannot be made, the picture is null and Render draws nothing.
    mPicture = blocks != nullptr ? Image::Create(blocks) : nullptr;
    if (blocks != nullptr)
        SDL_FreeSurface(blocks);
}

void Mosaic::Render() const
{
    if (mPicture == nullptr)
        return;
    const RenderSys* renderSys = RenderSys::GetSingleton();
    const int w = renderSys->GetScreenSizeX();
    const int h = renderSys->GetScreenSizeY();
    // Block size 64 draws at alpha 0.75; at 256 the picture is fully transparent.
    const float alpha = 1.0f - static_cast<float>(mBlockSize) / 256.0f;
    // Screenshots are stored bottom row first.
    mPicture->Render(0, 0, w, 0, w, h, 0, h, false, true, 1.0f, 1.0f, 1.0f, alpha, false, 0.0f, 0.0f, 1.0f, 1.0f);
}
