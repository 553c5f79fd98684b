#pragma once

#include "data_stream/data_stream.h"
#include "game/game_types.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

// The board of a match: a rectangle of hex tiles with their terrain, the unit
// standing on each, the owner of each building and how far a capture has worn
// it down. Odd rows sit half a tile to the right of even rows; row 0 is the
// top row. It also answers the grid questions (neighbours, distance, the
// playable area) that every part of the game moving over the board asks.
class Map
{
public:
    // No map of the game comes near this; a block claiming more is damaged.
    static constexpr int MAX_TILE_COUNT_PER_SIDE = 128;

    // A fresh board for the editor: all grass, no units, nothing owned.
    Map(int tileCountX, int tileCountY);

    // Reads the map block. `ok` becomes false when the block is damaged or
    // cut short; the map must then be thrown away.
    Map(DataStream& stream, bool& ok);

    // The map read from the stream, or null when the block is damaged.
    static Map* Load(DataStream& stream);

    // Writes the map block; false when the stream failed.
    bool Save(DataStream& stream) const;

    int GetTileCountX() const { return mTileCountX; }
    int GetTileCountY() const { return mTileCountY; }
    // Whether the tile lies on the board (off-limits tiles included).
    bool IsOnMap(int tileX, int tileY) const
    {
        return tileX >= 0 && tileX < mTileCountX && tileY >= 0 && tileY < mTileCountY;
    }

    // Reads outside the board give the nearest border tile, so drawing code
    // can ask about the tiles just beyond the edge.
    TerrainType GetTerrainType(int tileX, int tileY) const { return mTerrain[GetClampedIndex(tileX, tileY)]; }
    void SetTerrainType(int tileX, int tileY, TerrainType terrainType);

    // The invalid id off the map.
    UnitId GetUnitId(int tileX, int tileY) const
    {
        return IsOnMap(tileX, tileY) ? mUnitIds[GetIndex(tileX, tileY)] : INVALID_UNIT_ID;
    }
    void SetUnitId(int tileX, int tileY, UnitId unitId);
    void ClearUnitId(int tileX, int tileY);

    // Nobody owns terrain that cannot be owned, whatever was stored.
    Team GetOwner(int tileX, int tileY) const;
    void SetOwner(int tileX, int tileY, Team team);

    int GetHealth(int tileX, int tileY) const;
    void SetHealth(int tileX, int tileY, int health);
    int GetMaxHealth(int tileX, int tileY) const;

    int GetCityCount(Team team) const;
    int GetBuildingCount(TerrainType terrainType, Team team) const;

    // Whether a unit may never stand on or pass the tile: outside the board,
    // the top and bottom rows, and the ragged ends of the rows.
    bool IsOffLimits(int tileX, int tileY) const;

    // The number of neighbour steps between two tiles. Asked very often (the
    // computer opponent weighs its moves by distances), hence inline.
    int GetDistance(int tileX1, int tileY1, int tileX2, int tileY2) const
    {
        // Commands from the other computer can name any tile, so the sums
        // are done wide enough never to overflow.
        const int64_t dx = std::abs(static_cast<int64_t>(tileX2) - tileX1);
        const int64_t dy = std::abs(static_cast<int64_t>(tileY2) - tileY1);
        // Odd rows sit half a tile to the right.
        const bool rowShiftHelps = (tileX2 > tileX1) == ((tileY1 & 1) != 0);
        const int64_t half = rowShiftHelps ? (dy + 1) / 2 : dy / 2;
        const int64_t distance = dy + std::max<int64_t>(0, dx - half);
        return static_cast<int>(std::min<int64_t>(distance, INT_MAX));
    }

    static bool CanBeOwned(TerrainType terrainType);
    static bool CanBuyUnitAt(TerrainType terrainType);
    static int GetMaxHealth(TerrainType terrainType);

    // The neighbour in the given direction; it may lie outside the board.
    static void GetNextTile(int tileX, int tileY, Direction direction, int& nextTileX, int& nextTileY);
    // The direction from the first tile to its neighbour, or DIRECTION_NONE.
    static Direction GetDirection(int tileX1, int tileY1, int tileX2, int tileY2);
    static Direction GetOppositeDirection(Direction direction);
    // Whether the first tile is drawn to the right of the second.
    static bool IsRightOf(int tileX1, int tileY1, int tileX2, int tileY2);

private:
    bool ReadOrWrite(DataStream::Op op, DataStream& stream);
    bool IsTileValid(int index) const;
    void Allocate();
    int GetIndex(int tileX, int tileY) const { return tileY * mTileCountX + tileX; }
    int GetClampedIndex(int tileX, int tileY) const
    {
        return GetIndex(std::clamp(tileX, 0, mTileCountX - 1), std::clamp(tileY, 0, mTileCountY - 1));
    }
    void AssertInside(int tileX, int tileY) const;

    int mTileCountX;
    int mTileCountY;
    std::vector<TerrainType> mTerrain;
    std::vector<UnitId> mUnitIds;
    std::vector<Team> mOwners;
    std::vector<int> mHealth;
};
