/*
 * Keeps the board in four row-major vectors, one entry per tile, sized by Allocate from the tile
 * counts. Load and Save share ReadOrWrite, which on reading checks the size before allocating and
 * each tile's values as they arrive, so Load returns null rather than a half-read board. Setters
 * assert that their tile lies on the board, while terrain and owner reads clamp to the nearest
 * border tile. The static helpers answer hex-grid questions from coordinates alone.
 */
#include "game/map.h"

#include "utils/assert.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>

namespace
{
    bool IsOddRow(int tileY)
    {
        // Also right for negative rows: the shift pattern continues above row 0.
        return (tileY & 1) != 0;
    }

    // Full health of a capital and of the other ownable buildings; the capital's value is also the
    // highest health that IsTileValid accepts on any tile.
    const int CAPITAL_CITY_HEALTH = 20;
    const int BUILDING_HEALTH = 10;
}

Map::Map(int tileCountX, int tileCountY) : mTileCountX(tileCountX), mTileCountY(tileCountY)
{
    ASSERT(tileCountX >= 1 && tileCountX <= MAX_TILE_COUNT_PER_SIDE);
    ASSERT(tileCountY >= 1 && tileCountY <= MAX_TILE_COUNT_PER_SIDE);
    Allocate();
}

// The counts start at 0, so the board stays empty until ReadOrWrite has read and checked the real
// size; when `ok` ends false the object must be deleted, as Load does.
Map::Map(DataStream& stream, bool& ok) : mTileCountX(0), mTileCountY(0)
{
    ok = ReadOrWrite(DataStream::READ, stream);
}

Map* Map::Load(DataStream& stream)
{
    bool ok = false;
    // The caller owns the map returned.
    Map* map = new Map(stream, ok);
    if (!ok)
    {
        delete map;
        return nullptr;
    }
    return map;
}

bool Map::Save(DataStream& stream) const
{
    // Writing only reads the members; one body serves both directions so the
    // two cannot drift apart.
    return const_cast<Map*>(this)->ReadOrWrite(DataStream::WRITE, stream);
}

bool Map::ReadOrWrite(DataStream::Op op, DataStream& stream)
{
    stream.ReadOrWrite(op, &mTileCountX);
    stream.ReadOrWrite(op, &mTileCountY);
    if (op == DataStream::READ)
    {
        // The size decides how much is allocated, so it is checked first.
        if (stream.HadShortRead() || !stream.IsGood() ||
            mTileCountX < 1 || mTileCountX > MAX_TILE_COUNT_PER_SIDE ||
            mTileCountY < 1 || mTileCountY > MAX_TILE_COUNT_PER_SIDE)
            return false;
        // Every tile gets its default first, so a read that stops midway leaves the remaining
        // tiles at those defaults.
        Allocate();
    }

    // At most 128 x 128 = 16384 tiles, so the product fits an int.
    const int tileCount = mTileCountX * mTileCountY;
    for (int index = 0; index < tileCount; ++index)
    {
        stream.ReadOrWriteEnum(op, &mTerrain[index]);
        stream.ReadOrWrite(op, &mUnitIds[index]);
        stream.ReadOrWriteEnum(op, &mOwners[index]);
        stream.ReadOrWrite(op, &mHealth[index]);
        // Stops reading at the first tile holding a value out of range.
        if (op == DataStream::READ && !IsTileValid(index))
            return false;
    }

    // A read also fails when the stream ran out of bytes; a write fails only on a stream error.
    if (op == DataStream::READ)
        return !stream.HadShortRead() && stream.IsGood();
    return stream.IsGood();
}

bool Map::IsTileValid(int index) const
{
    // Terrain and owner index tables and pictures later on, and a unit id
    // below -1 names nothing; building health never leaves 0 .. 20.
    return mTerrain[index] >= 0 && mTerrain[index] < TERRAIN_TYPE_COUNT &&
           mUnitIds[index] >= INVALID_UNIT_ID &&
           mOwners[index] >= TEAM_ALLIES && mOwners[index] <= TEAM_NOBODY &&
           mHealth[index] >= 0 && mHealth[index] <= CAPITAL_CITY_HEALTH;
}

void Map::Allocate()
{
    const size_t tileCount = static_cast<size_t>(mTileCountX) * static_cast<size_t>(mTileCountY);
    mTerrain.assign(tileCount, TERRAIN_TYPE_GRASS);
    mUnitIds.assign(tileCount, INVALID_UNIT_ID);
    mOwners.assign(tileCount, TEAM_NOBODY);
    // Grass cannot be owned, so this gives 0.
    mHealth.assign(tileCount, GetMaxHealth(TERRAIN_TYPE_GRASS));
}

void Map::AssertInside(int tileX, int tileY) const
{
    ASSERT(tileX >= 0 && tileX < mTileCountX);
    ASSERT(tileY >= 0 && tileY < mTileCountY);
}

void Map::SetTerrainType(int tileX, int tileY, TerrainType terrainType)
{
    AssertInside(tileX, tileY);
    ASSERT(terrainType >= 0 && terrainType < TERRAIN_TYPE_COUNT);
    const int index = GetIndex(tileX, tileY);
    mTerrain[index] = terrainType;
    // A tile turned into unownable terrain loses its owner, and any new terrain starts at full
    // health, so a capture in progress is undone.
    if (!CanBeOwned(terrainType))
        mOwners[index] = TEAM_NOBODY;
    mHealth[index] = GetMaxHealth(terrainType);
}

void Map::SetUnitId(int tileX, int tileY, UnitId unitId)
{
    AssertInside(tileX, tileY);
    mUnitIds[GetIndex(tileX, tileY)] = unitId;
}

void Map::ClearUnitId(int tileX, int tileY)
{
    SetUnitId(tileX, tileY, INVALID_UNIT_ID);
}

Team Map::GetOwner(int tileX, int tileY) const
{
    // Clamped like GetTerrainType: a tile beyond the edge reports the owner of the nearest border
    // tile.
    const int index = GetClampedIndex(tileX, tileY);
    if (!CanBeOwned(mTerrain[index]))
        return TEAM_NOBODY;
    return mOwners[index];
}

void Map::SetOwner(int tileX, int tileY, Team team)
{
    AssertInside(tileX, tileY);
    const int index = GetIndex(tileX, tileY);
    // An owner given to unownable terrain is dropped, so the stored data keeps GetOwner's rule
    // too.
    if (CanBeOwned(mTerrain[index]))
        mOwners[index] = team;
}

int Map::GetHealth(int tileX, int tileY) const
{
    AssertInside(tileX, tileY);
    return mHealth[GetIndex(tileX, tileY)];
}

void Map::SetHealth(int tileX, int tileY, int health)
{
    AssertInside(tileX, tileY);
    mHealth[GetIndex(tileX, tileY)] = health;
}

int Map::GetMaxHealth(int tileX, int tileY) const
{
    return GetMaxHealth(GetTerrainType(tileX, tileY));
}

int Map::GetCityCount(Team team) const
{
    return GetBuildingCount(TERRAIN_TYPE_CITY, team);
}

int Map::GetBuildingCount(TerrainType terrainType, Team team) const
{
    int count = 0;
    for (int tileY = 0; tileY < mTileCountY; ++tileY)
    {
        for (int tileX = 0; tileX < mTileCountX; ++tileX)
        {
            // Goes through GetOwner, so asking for TEAM_NOBODY counts the neutral buildings of
            // that terrain; each call scans the whole board.
            if (GetTerrainType(tileX, tileY) == terrainType && GetOwner(tileX, tileY) == team)
                ++count;
        }
    }
    return count;
}

bool Map::IsOffLimits(int tileX, int tileY) const
{
    // Example on a 10 x 8 board: rows 1 .. 6 are playable, with columns 0 .. 8 in odd row 3 and
    // columns 1 .. 9 in even row 2.
    if (tileX < 0 || tileX >= mTileCountX || tileY < 1 || tileY >= mTileCountY - 1)
        return true;
    // Odd rows stick out half a tile on the right, even rows on the left;
    // trimming both keeps the playable area's sides straight.
    if (IsOddRow(tileY))
        return tileX == mTileCountX - 1;
    return tileX == 0;
}

bool Map::CanBeOwned(TerrainType terrainType)
{
    switch (terrainType)
    {
    case TERRAIN_TYPE_CITY:
    case TERRAIN_TYPE_FACTORY:
    case TERRAIN_TYPE_CAPITAL_CITY:
    case TERRAIN_TYPE_AIRPORT:
    case TERRAIN_TYPE_SEAPORT:
        return true;
    default:
        return false;
    }
}

bool Map::CanBuyUnitAt(TerrainType terrainType)
{
    return terrainType == TERRAIN_TYPE_FACTORY || terrainType == TERRAIN_TYPE_AIRPORT ||
           terrainType == TERRAIN_TYPE_SEAPORT;
}

int Map::GetMaxHealth(TerrainType terrainType)
{
    if (terrainType == TERRAIN_TYPE_CAPITAL_CITY)
        return CAPITAL_CITY_HEALTH;
    // Capitals 20, the other ownable buildings 10, everything else 0.
    return CanBeOwned(terrainType) ? BUILDING_HEALTH : 0;
}

void Map::GetNextTile(int tileX, int tileY, Direction direction, int& nextTileX, int& nextTileY)
{
    // Going up or down, an odd row's neighbours lie one column further right
    // than an even row's.
    const int shift = IsOddRow(tileY) ? 1 : 0;
    // Example: from (4, 3), an odd row, up-right is (5, 2) and down-left is (4, 4); from (4, 2)
    // up-right is (4, 1) and up-left is (3, 1).
    switch (direction)
    {
    case DIRECTION_UP_RIGHT: nextTileX = tileX + shift; nextTileY = tileY - 1; break;
    case DIRECTION_RIGHT: nextTileX = tileX + 1; nextTileY = tileY; break;
    case DIRECTION_DOWN_RIGHT: nextTileX = tileX + shift; nextTileY = tileY + 1; break;
    case DIRECTION_DOWN_LEFT: nextTileX = tileX - 1 + shift; nextTileY = tileY + 1; break;
    case DIRECTION_LEFT: nextTileX = tileX - 1; nextTileY = tileY; break;
    case DIRECTION_UP_LEFT: nextTileX = tileX - 1 + shift; nextTileY = tileY - 1; break;
    default: ASSERT(false);
    }
}

Direction Map::GetDirection(int tileX1, int tileY1, int tileX2, int tileY2)
{
    // Tries the six neighbours in order; a tile that is not adjacent, including the tile itself,
    // gives DIRECTION_NONE.
    for (int d = 0; d < DIRECTION_COUNT; ++d)
    {
        const Direction direction = static_cast<Direction>(d);
        int nextTileX = 0;
        int nextTileY = 0;
        GetNextTile(tileX1, tileY1, direction, nextTileX, nextTileY);
        if (nextTileX == tileX2 && nextTileY == tileY2)
            return direction;
    }
    return DIRECTION_NONE;
}

Direction Map::GetOppositeDirection(Direction direction)
{
    ASSERT(direction >= 0 && direction < DIRECTION_COUNT);
    // Example: down-left is 3, and (3 + 3) % 6 = 0 is up-right.
    return static_cast<Direction>((direction + 3) % DIRECTION_COUNT);
}

bool Map::IsRightOf(int tileX1, int tileY1, int tileX2, int tileY2)
{
    // Two tiles in one column on rows of the same parity are neither right of the other.
    if (tileX1 != tileX2)
        return tileX1 > tileX2;
    // In one column an odd row is drawn half a tile right of an even one.
    return IsOddRow(tileY1) && !IsOddRow(tileY2);
}
