#pragma once

#include "game/game_types.h"
#include "game/map.h"

#include <string>
#include <vector>

// A map as a person writes it in a text file (docs/map-format.md): the
// terrain and building owners of every tile and the units that stand on the
// map at the start. Reading it only checks the text; whether the map is
// playable is MapTextChecks' business, which needs the game's tables.

// Where something stands in the text, 1-based as editors count.
struct TextPosition
{
    int mLine;
    int mColumn;
};

struct MapTextError
{
    TextPosition mPosition;
    std::string mMessage;
};

struct MapTextUnit
{
    UnitType mType;
    Team mTeam;
    int mTileX;
    int mTileY;
    TextPosition mPosition;
};

class MapText
{
public:
    // Largest width and height accepted: those that the game loads.
    static constexpr int MAX_TILE_COUNT = Map::MAX_TILE_COUNT_PER_SIDE;

    MapText();

    // Reads the whole text. On failure fills `error` with the first problem
    // found and leaves this map empty.
    bool Parse(const std::string& text, MapTextError& error);

    int GetTileCountX() const { return mTileCountX; }
    int GetTileCountY() const { return mTileCountY; }
    TerrainType GetTerrainType(int x, int y) const;
    Team GetOwner(int x, int y) const;
    // Where the tile's two characters stand in the terrain grid.
    TextPosition GetTilePosition(int x, int y) const;
    // Where the terrain grid begins (its "terrain:" line).
    TextPosition GetTerrainStart() const { return mTerrainStart; }
    // Row by row, each row from left to right.
    const std::vector<MapTextUnit>& GetUnits() const { return mUnits; }

    // The two characters that stand for a terrain type with the given owner
    // (the owner only counts for buildings): the reverse of reading, used by
    // the tools that write map texts.
    static std::string GetTileCode(TerrainType terrain, Team owner);
    static std::string GetUnitCode(UnitType type, Team team);

private:
    struct Tile
    {
        TerrainType mTerrain;
        Team mOwner;
        TextPosition mPosition;
    };

    void Clear();
    int GetIndex(int x, int y) const;

    int mTileCountX;
    int mTileCountY;
    TextPosition mTerrainStart;
    std::vector<Tile> mTiles;
    std::vector<MapTextUnit> mUnits;
};

// "file:line:column: message", the form that editors and IDEs jump to.
std::string FormatMapTextError(const std::string& fileName, const MapTextError& error);
