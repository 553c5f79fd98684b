#pragma once

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A small match on a board drawn by the test, for the fog-of-war and
// path-finding tests. Each row is a string with one character per tile
// (spaces are ignored, so odd rows may be indented to show their shift):
//   .  grass     f  forest    m  mountains   r  river     ~  lake
//   =  road      c  city      F  factory     C  capital   a  airport
//   s  seaport   b  bridge
// Rows 0 and the last, and the ragged row ends, are off limits as on every
// map. The match starts as a versus mission with both sides played here.
class FogTestBoard
{
public:
    explicit FogTestBoard(const std::vector<std::string>& rows);
    // All grass.
    FogTestBoard(int tileCountX, int tileCountY);

    // Ids count up from 0 in the order added.
    UnitId AddUnit(UnitType unitType, Team team, int tileX, int tileY);
    UnitId AddCargo(UnitType unitType, UnitId carrier);
    void SetMovementRangeOverride(UnitId unitId, int range);
    void SetTerrain(int tileX, int tileY, TerrainType terrain) { mMap.SetTerrainType(tileX, tileY, terrain); }
    void SetOwner(int tileX, int tileY, Team team) { mMap.SetOwner(tileX, tileY, team); }
    void SetCurrentTeam(Team team) { mCurrentTeam = team; }

    Map& GetMap() { return mMap; }

    // Null (and a test failure) when the match cannot be started.
    std::unique_ptr<Game> Start(bool fogOfWar) const;

private:
    Unit& FindUnit(UnitId unitId);

    Map mMap;
    std::vector<std::unique_ptr<Unit>> mUnits;
    int mNextUnitId;
    Team mCurrentTeam;
};

// The board as text, one character per tile, for failure messages; `mark`
// gives the character of each tile.
template <typename MarkFunction>
std::string DrawBoard(int tileCountX, int tileCountY, MarkFunction mark)
{
    std::string text;
    for (int tileY = 0; tileY < tileCountY; ++tileY)
    {
        text += tileY % 2 ? "\n " : "\n";
        for (int tileX = 0; tileX < tileCountX; ++tileX)
        {
            text += mark(tileX, tileY);
            text += ' ';
        }
    }
    return text;
}
