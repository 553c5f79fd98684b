#pragma once

class Map;
class TileList;
class Unit;

// Where a machine gun can fire, and so all that it watches: a cone that
// opens down the board, r + 1 tiles wide in the row r below the gun, for
// each r up to its range. The gun's own tile is not part of it.
class MachineGunCone
{
public:
    explicit MachineGunCone(const Unit& machineGun);

    bool Contains(int tileX, int tileY) const;
    // Appends the cone's tiles that lie on the board, row by row from the
    // gun down; near the bottom edge the cone runs off the board.
    void AppendTiles(const Map& map, TileList& tiles) const;

private:
    // The leftmost column of the cone in the row `rowsBelow` below the gun.
    int GetFirstX(int rowsBelow) const;

    int mTileX;
    int mTileY;
    int mRange;
};
