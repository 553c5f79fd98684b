#include "ai/unit_distance_sums.h"

#include "game/game.h"
#include "game/map.h"

#include <algorithm>

namespace
{
    bool SameTiles(const TileList& a, const TileList& b)
    {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const Tile& x, const Tile& y) {
                   return x.x == y.x && x.y == y.y;
               });
    }
}

void UnitDistanceSums::SetUnitTiles(const TileList& unitTiles)
{
    const Map* map = mGame->GetMap();
    const size_t tileCount = static_cast<size_t>(map->GetTileCountX() * map->GetTileCountY());
    if (mKnown.size() == tileCount && SameTiles(unitTiles, mUnitTiles))
        return;
    mUnitTiles = unitTiles;
    mSums.assign(tileCount, 0);
    mKnown.assign(tileCount, 0);
}

uint32_t UnitDistanceSums::Get(int tileX, int tileY) const
{
    const Map* map = mGame->GetMap();
    const size_t tile = static_cast<size_t>(tileY * map->GetTileCountX() + tileX);
    if (mKnown[tile])
        return mSums[tile];
    uint32_t sum = 0;
    for (const Tile& unitTile : mUnitTiles)
    {
        const uint32_t distance = static_cast<uint32_t>(map->GetDistance(tileX, tileY, unitTile.x, unitTile.y));
        sum += distance * distance;
    }
    mSums[tile] = sum;
    mKnown[tile] = 1;
    return sum;
}
