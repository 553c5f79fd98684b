#pragma once

#include "game/game_types.h"

#include <vector>

class Game;

// What the computer opponent decides once at the start of each of its
// turns: the order in which its units act, the order of the kinds of
// building it buys at, how aggressive it is and whether it ignores danger.
class TurnPlan
{
public:
    // The lead that the own army's value must have over the enemy's for the
    // opponent to be aggressive.
    static constexpr int UNITS_VALUE_THRESHOLD = 0;

    TurnPlan(const Game* game, Team team) : mGame(game), mTeam(team) {}

    // Own units on the map, by unit type order, then healthier first.
    void BuildUnitList();
    // Factory, airport and seaport in random order. The shuffle does not
    // draw from the shared generator that keeps network matches in step.
    void DecideBuildOrder();
    void DecideAggro();
    void DecideIgnoreDanger();

    const std::vector<UnitId>& GetUnits() const { return mUnits; }
    const std::vector<TerrainType>& GetBuildOrder() const { return mBuildOrder; }
    // 1 when the own army is worth less than the enemy's, else 2.
    int GetAggro() const { return mAggro; }
    bool GetIgnoreDanger() const { return mIgnoreDanger; }

    // The order in which unit types act within a turn, smallest first.
    static int GetUnitTypeSortOrder(UnitType unitType);
    int GetMoneyValueOfUnitsOnTeam(Team team) const;
    // Whether a unit of the team stands on a building that it could take.
    bool IsBuildingBeingCapturedBy(Team team) const;

private:
    const Game* mGame;
    Team mTeam;
    std::vector<UnitId> mUnits;
    std::vector<TerrainType> mBuildOrder;
    int mAggro = 2;
    bool mIgnoreDanger = false;
};
