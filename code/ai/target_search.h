#pragma once

#include "ai/building_tiles.h"
#include "ai/reachability.h"
#include "ai/team_units.h"
#include "game/game_types.h"

#include <vector>

class Game;
class Path;
class Unit;

// The goals beyond this turn's reach that a unit of the computer opponent
// may head for. Each search gathers its candidates, tries them nearest
// first with a way over the whole map and takes the first one reached: the
// path then leads there. When none is reached the path holds only the
// unit's own tile.
class TargetSearch
{
public:
    // How near an enemy able to capture it puts the own capital in danger.
    static constexpr int DANGER_RANGE = 5;

    explicit TargetSearch(const Game* game) : mGame(game), mBuildings(game), mReachability(game), mTeamUnits(game) {}

    // Called once a turn; the board's parts are worked out again on demand.
    void ForgetReachability() { mReachability.Forget(); }

    // The team's first capital city, rows from the top.
    bool FindCapitalCity(Team team, int& tileX, int& tileY) const;
    bool CapitalInDanger(Team team) const;

    // A building the unit could capture that its team does not own; one
    // where an own capturer already stands is left to that one, unless it
    // is a capital, and one held by an enemy that the unit cannot hit from
    // next to it is left out.
    bool FindBuildingToCapture(const Unit* unit, Path& path) const;
    // The way to a tile next to a building not owned by the transport's team.
    bool FindCapturableBuilding(const Unit* transport, Path& path) const;
    // The way next to an own unit that the transport can take aboard now.
    bool FindNearestCargo(const Unit* transport, Path& path) const;
    // The way next to an own transport that can take the unit aboard now.
    bool FindNearestTransport(const Unit* unit, Path& path) const;
    // The way next to a unit of the team. Short-range units (smallest range
    // 1) and long-range units (largest range above 1) may each be left out;
    // enemies the unit cannot hit from next to them always are.
    bool FindNearestUnitOnTeam(const Unit* unit, Team team, bool allowShortRange, bool allowLongRange,
                               Path& path) const;
    // The way onto an own building where the unit can be repaired.
    bool FindBuildingToRepairAt(const Unit* unit, Path& path) const;

    // A way over the whole board from the unit's tile to a tile at the stop
    // distance from the target; the path starts afresh at the unit's tile.
    bool FindWay(const Unit* unit, int tileX, int tileY, int stopDistance, Path& path) const;

private:
    struct Building
    {
        int x;
        int y;
        int distance;

        bool operator<(const Building& other) const { return distance < other.distance; }
    };

    struct UnitInfo
    {
        const Unit* unit;
        int distance;

        bool operator<(const UnitInfo& other) const { return distance < other.distance; }
    };

    void AddBuilding(const Unit* unit, int tileX, int tileY, std::vector<Building>& buildings) const;
    void AddUnit(const Unit* unit, const Unit* candidate, std::vector<UnitInfo>& units) const;
    bool FindWayToNearest(const Unit* unit, std::vector<Building>& buildings, int stopDistance, Path& path) const;
    bool FindWayToNearest(const Unit* unit, std::vector<UnitInfo>& units, int stopDistance, Path& path) const;
    // Tries the candidates nearest first, each with `tryWay`, until one is
    // reached; otherwise the path is left holding the unit's tile alone.
    template <typename Candidate, typename TryWay>
    static bool TryNearestFirst(std::vector<Candidate>& candidates, Path& path, const Unit* unit,
                                const TryWay& tryWay);

    const Game* mGame;
    BuildingTiles mBuildings;
    Reachability mReachability;
    TeamUnits mTeamUnits;
};
