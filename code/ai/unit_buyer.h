#pragma once

#include "game/game_types.h"

class AiCommandSink;
class Game;
class UnitCounter;

// The computer opponent's purchases: one unit per call at a free building
// of the kind asked for, chosen from the two armies' make-up. Every
// purchase is checked with the match before it is added; a refused one is
// never added.
class UnitBuyer
{
public:
    UnitBuyer(const Game* game, Team team, AiCommandSink* sink) : mGame(game), mTeam(team), mSink(sink) {}

    // Each buys at most one unit: false when one was bought (ask again),
    // true when nothing (more) is bought at that kind of building.
    bool BuildStuffFactory();
    bool BuildStuffAirport();
    bool BuildStuffSeaPort();

    // A building of the terrain that the team owns and no unit stands on,
    // searched from a random tile onwards, row by row with wrap-around.
    bool FindAvailableFactory(TerrainType terrainType, Team team, int& tileX, int& tileY) const;

private:
    // The ground type whose share of the army lags its target the most.
    static UnitType ChooseGroundUnitType(const UnitCounter& own);
    bool TryToBuy(int tileX, int tileY, UnitType unitType);

    const Game* mGame;
    Team mTeam;
    AiCommandSink* mSink;
};
