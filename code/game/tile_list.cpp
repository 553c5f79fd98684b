/*
 * Tests membership by a linear scan over the list.
 */
#include "game/tile_list.h"

bool TileList::Contains(int tileX, int tileY) const
{
    for (const Tile& tile : *this)
    {
        if (tile.x == tileX && tile.y == tileY)
            return true;
    }
    return false;
}
