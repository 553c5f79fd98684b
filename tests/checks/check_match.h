#pragma once

#include "game/game.h"
#include "game/game_options.h"
#include "game/map.h"
#include "game/unit.h"

#include <memory>
#include <string>
#include <vector>

// A small hand-made board, started as a versus mission in which each team
// holds 1000 in money. The builder writes the match block that a mission's
// map file holds and starts the match from it, so the match is built the
// way the game builds it. Once started, the turn has been set up: every turn
// flag is clear, and tests set the flags their cases need on the match's
// own units.
class CheckMatch
{
public:
    // Every tile grass, nothing owned.
    CheckMatch(int tileCountX, int tileCountY);

    Map& GetMap() { return mMap; }
    // A terrain with its owner, for buildings.
    void SetTerrain(int tileX, int tileY, TerrainType terrain, Team owner = TEAM_NOBODY);

    // A unit standing on the tile; ids count up from 0 in the order added.
    UnitId AddUnit(UnitType unitType, Team team, int tileX, int tileY);
    // A unit carried by `carrier`, on the carrier's tile.
    UnitId AddCargo(UnitType unitType, UnitId carrier);

    void SetCurrentTeam(Team team) { mCurrentTeam = team; }

    // Null (and a test failure) when the match does not start.
    std::unique_ptr<Game> Start(const GameOptions& options = GameOptions()) const;

private:
    Unit& FindUnit(UnitId unitId);

    Map mMap;
    std::vector<std::unique_ptr<Unit>> mUnits;
    UnitId mNextUnitId;
    Team mCurrentTeam;
};
