/*
 * Scans the board once, on first call, row by row, keeping every ownable tile; later calls return
 * that same list without rescanning.
 */
#include "ai/building_tiles.h"

#include "game/game.h"
#include "game/map.h"

const TileList& BuildingTiles::Get() const
{
    if (mRead)
        return mTiles;
    const Map* map = mGame->GetMap();
    for (int y = 0; y < map->GetTileCountY(); ++y)
    {
        for (int x = 0; x < map->GetTileCountX(); ++x)
        {
            if (Map::CanBeOwned(map->GetTerrainType(x, y)))
                mTiles.push_back(Tile(x, y));
        }
    }
    mRead = true;
    return mTiles;
}
