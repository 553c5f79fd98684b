/*
 * Keeps one screen copy together with the key and size it was taken for. Holds checks all of them
 * and mValid, and Store clears mValid first, so a failed store leaves nothing to reuse.
 */
#include "game_view/screen_picture_cache.h"

#include "rendering/render_sys.h"

ScreenPictureCache::ScreenPictureCache() : mSizeX(0), mSizeY(0), mValid(false)
{
}

bool ScreenPictureCache::IsOnScreen(int x, int y, int sizeX, int sizeY)
{
    const RenderSys* renderSys = RenderSys::GetSingleton();
    // Example: a 175 × 84 rectangle at x 836 fits a 1024-wide screen, since 836 + 175 = 1011.
    return x >= 0 && y >= 0 && x + sizeX <= renderSys->GetScreenSizeX() && y + sizeY <= renderSys->GetScreenSizeY();
}

bool ScreenPictureCache::Holds(const std::vector<long>& key, int sizeX, int sizeY) const
{
    return mValid && sizeX == mSizeX && sizeY == mSizeY && key == mKey;
}

void ScreenPictureCache::Store(const std::vector<long>& key, int x, int y, int sizeX, int sizeY)
{
    mValid = false;
    if (sizeX <= 0 || sizeY <= 0 || !IsOnScreen(x, y, sizeX, sizeY) || !mCopy.Store(x, y, sizeX, sizeY))
        return;
    mSizeX = sizeX;
    mSizeY = sizeY;
    mKey = key;
    mValid = true;
}

void ScreenPictureCache::Draw(int x, int y) const
{
    mCopy.Draw(x, y);
}
