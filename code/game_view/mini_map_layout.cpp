/*
 * Places the battle map inside a mini map widget, either scaled smoothly or as whole-pixel tiles,
 * and converts widget positions to world positions. Both fitting methods centre the map by halving
 * the spare space on each axis. ToWorld and GetCameraFrame then use integer proportions of the
 * inner size to the map size or the camera span.
 */
#include "game_view/mini_map_layout.h"

#include "utils/math.h"

namespace
{
    const int LARGEST_TILE = 20;
    const int SMALLEST_TILE = 2;
}

MiniMapLayout::MiniMapLayout(int offsetX, int offsetY, int innerSizeX, int innerSizeY, float scale, int tileSize,
                             int mapSizeX, int mapSizeY)
    : mOffsetX(offsetX), mOffsetY(offsetY), mInnerSizeX(innerSizeX), mInnerSizeY(innerSizeY), mScale(scale),
      mTileSize(tileSize), mMapSizeX(mapSizeX), mMapSizeY(mapSizeY)
{
}

MiniMapLayout MiniMapLayout::FitScaled(int sizeX, int sizeY, int mapSizeX, int mapSizeY)
{
    // The smaller ratio is used so the whole map fits; a 200x100 widget and a 1000x400 map give
    // min(0.2, 0.25) = 0.2, so offsetX is 0 and offsetY is (100 - 80) / 2 = 10.
    const float scale = Min(static_cast<float>(sizeX) / mapSizeX, static_cast<float>(sizeY) / mapSizeY);
    const int offsetX = static_cast<int>(sizeX - mapSizeX * scale) / 2;
    const int offsetY = static_cast<int>(sizeY - mapSizeY * scale) / 2;
    return MiniMapLayout(offsetX, offsetY, sizeX - 2 * offsetX, sizeY - 2 * offsetY, scale, 0, mapSizeX, mapSizeY);
}

MiniMapLayout MiniMapLayout::FitTiles(int sizeX, int sizeY, int tileCountX, int tileCountY, int mapSizeX,
                                      int mapSizeY)
{
    int tile = LARGEST_TILE;
    // The extra half tile is room for the shifted odd rows; 30 columns in a 200-pixel width fail
    // at tile 7 (213) and fit at tile 6 (183). At tile 2 the loop stops even if the map does not
    // fit, so the offsets can become negative.
    while (tile > SMALLEST_TILE && (tileCountX * tile + tile / 2 > sizeX || tileCountY * tile > sizeY))
        --tile;
    const int innerSizeX = tileCountX * tile + tile / 2;
    const int innerSizeY = tileCountY * tile;
    return MiniMapLayout((sizeX - innerSizeX) / 2, (sizeY - innerSizeY) / 2, innerSizeX, innerSizeY, 0.0f, tile,
                         mapSizeX, mapSizeY);
}

void MiniMapLayout::ToWorld(int x, int y, int& worldX, int& worldY) const
{
    // Scales the offset within the inner area by map size over inner size; an empty inner area
    // gives 0.
    worldX = mInnerSizeX > 0 ? ((x - mOffsetX) * mMapSizeX) / mInnerSizeX : 0;
    worldY = mInnerSizeY > 0 ? ((y - mOffsetY) * mMapSizeY) / mInnerSizeY : 0;
}

bool MiniMapLayout::GetCameraFrame(int scrollOffsetX, int scrollOffsetY, int minX, int minY, int maxX, int maxY,
                                   int screenSizeX, int screenSizeY, int& left, int& top, int& right,
                                   int& bottom) const
{
    const int spanX = maxX - minX;
    const int spanY = maxY - minY;
    if (spanX <= 0 || spanY <= 0)
        return false;
    left = ((scrollOffsetX - minX) * mInnerSizeX) / spanX + mOffsetX;
    // Top lies one pixel below its proportional position, and bottom one pixel further below top
    // plus the scaled screen height.
    top = ((scrollOffsetY - minY) * mInnerSizeY) / spanY + mOffsetY + 1;
    right = left + (screenSizeX * mInnerSizeX) / spanX;
    bottom = top + (screenSizeY * mInnerSizeY) / spanY + 1;
    return true;
}
