/*
 * Builds a machine gun's cone from the gun's tile and maximum attack range, copied at
 * construction, so the cone does not follow the unit afterwards; Contains and AppendTiles both
 * take each row's left edge from GetFirstX.
 */
#include "game/machine_gun_cone.h"

#include "game/map.h"
#include "game/tile_list.h"
#include "game/unit.h"

MachineGunCone::MachineGunCone(const Unit& machineGun)
    : mTileX(machineGun.GetTileX()), mTileY(machineGun.GetTileY()), mRange(machineGun.GetMaxAttackRange())
{
}

bool MachineGunCone::Contains(int tileX, int tileY) const
{
    const int rowsBelow = tileY - mTileY;
    if (rowsBelow < 1 || rowsBelow > mRange)
        return false;
    const int firstX = GetFirstX(rowsBelow);
    return tileX >= firstX && tileX <= firstX + rowsBelow;
}

void MachineGunCone::AppendTiles(const Map& map, TileList& tiles) const
{
    for (int rowsBelow = 1; rowsBelow <= mRange; ++rowsBelow)
    {
        const int firstX = GetFirstX(rowsBelow);
        for (int tileX = firstX; tileX <= firstX + rowsBelow; ++tileX)
        {
            if (map.IsOnMap(tileX, mTileY + rowsBelow))
                tiles.push_back(Tile(tileX, mTileY + rowsBelow));
        }
    }
}

int MachineGunCone::GetFirstX(int rowsBelow) const
{
    // Odd rows sit half a tile to the right, so the row below an even row
    // starts one column further left.
    const int evenRowShift = mTileY % 2 == 0 ? 1 : 0;
    // Example: a gun at column 5 on even row 4 gives 5 - (1 + 1) / 2 = 4, so row 5 spans columns 4
    // .. 5 and row 6 spans 4 .. 6; on odd row 3 the row below spans 5 .. 6.
    return mTileX - (rowsBelow + evenRowShift) / 2;
}
