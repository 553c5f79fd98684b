/*
 * Finds a target for one unit beyond this turn, and the way to it. Each search gathers candidates
 * from the building list or the match's units, together with their straight hex distance.
 * TryNearestFirst then tries them through FindWay. FindWay asks Reachability first and runs an A*
 * search over the whole board only when the target's part may be reached. Every try writes the one
 * shared Path, which is reset to the unit's tile before each try and after total failure.
 */
#include "ai/target_search.h"

#include "game/game.h"
#include "game/map.h"
#include "game/path.h"
#include "game/path_finder_a_star.h"
#include "game/team.h"
#include "game/unit.h"

#include <algorithm>
#include <iterator>

// Candidates at the same distance keep the order they were gathered in
// (units by index, tiles row by row), so that runs repeat.

bool TargetSearch::FindCapitalCity(Team team, int& tileX, int& tileY) const
{
    const Map* map = mGame->GetMap();
    for (const Tile& tile : mBuildings.Get())
    {
        // The first match in the building list wins.
        if (map->GetTerrainType(tile.x, tile.y) == TERRAIN_TYPE_CAPITAL_CITY && map->GetOwner(tile.x, tile.y) == team)
        {
            tileX = tile.x;
            tileY = tile.y;
            return true;
        }
    }
    return false;
}

bool TargetSearch::CapitalInDanger(Team team) const
{
    int capitalX = 0;
    int capitalY = 0;
    // A team with no capital on the board is never reported in danger.
    if (!FindCapitalCity(team, capitalX, capitalY))
        return false;
    // Only the tiles near the capital can hold such an enemy; a carried
    // unit stands on no tile.
    const Map* map = mGame->GetMap();
    // The scanned box reaches one column further on each side than the range, and the hex distance
    // check below keeps only tiles truly within it. For example, with range 5, columns x-6 to x+6
    // and rows y-5 to y+5 are scanned.
    for (int y = capitalY - DANGER_RANGE; y <= capitalY + DANGER_RANGE; ++y)
    {
        for (int x = capitalX - DANGER_RANGE - 1; x <= capitalX + DANGER_RANGE + 1; ++x)
        {
            const Unit* unit = mGame->GetUnit(map->GetUnitId(x, y));
            // Only enemies able to capture a capital count; other enemies near it are ignored.
            if (unit && unit->GetTeam() != team && unit->CanCapture(TERRAIN_TYPE_CAPITAL_CITY) &&
                map->GetDistance(x, y, capitalX, capitalY) <= DANGER_RANGE)
                return true;
        }
    }
    return false;
}

bool TargetSearch::FindBuildingToCapture(const Unit* unit, Path& path) const
{
    // Only buildings can be captured.
    const Map* map = mGame->GetMap();
    std::vector<Building> buildings;
    for (const Tile& tile : mBuildings.Get())
    {
        const TerrainType terrain = map->GetTerrainType(tile.x, tile.y);
        // Buildings the unit's type cannot capture, or that its team already owns, are skipped.
        if (!unit->CanCapture(terrain) || map->GetOwner(tile.x, tile.y) == unit->GetTeam())
            continue;
        const Unit* holder = mGame->GetUnit(map->GetUnitId(tile.x, tile.y));
        // An own capturer already on a building that is not a capital keeps it. The unit itself
        // standing there does not count, so the building it is on stays a candidate at distance 0.
        if (terrain != TERRAIN_TYPE_CAPITAL_CITY && holder && holder != unit && holder->GetTeam() == unit->GetTeam() &&
            holder->CanCapture(terrain))
            continue;
        // An enemy holding the building keeps it until driven off. A unit
        // that cannot hit the holder only crowds the tiles around it, which
        // those who can hit it need: a capital held by a bomber was never taken.
        if (holder && holder->GetTeam() != unit->GetTeam() &&
            Unit::ChooseGun(unit, holder->GetUnitType(), 1, false) == Unit::GUN_NONE)
            continue;
        // The stored straight distance only orders the tries; the way found may be longer.
        AddBuilding(unit, tile.x, tile.y, buildings);
    }
    return FindWayToNearest(unit, buildings, 0, path);
}

bool TargetSearch::FindCapturableBuilding(const Unit* transport, Path& path) const
{
    const Map* map = mGame->GetMap();
    std::vector<Building> buildings;
    for (const Tile& tile : mBuildings.Get())
    {
        // Unlike FindBuildingToCapture, no check is made on capture ability or holders; stop
        // distance 1 below ends the way next to the building.
        if (map->GetOwner(tile.x, tile.y) != transport->GetTeam())
            AddBuilding(transport, tile.x, tile.y, buildings);
    }
    return FindWayToNearest(transport, buildings, 1, path);
}

bool TargetSearch::FindNearestCargo(const Unit* transport, Path& path) const
{
    std::vector<UnitInfo> units;
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* cargo = mGame->GetUnitByIndex(index);
        // Only own units standing on the board, of a type the transport can carry, are cargo.
        if (cargo != transport && cargo->GetTeam() == transport->GetTeam() && !cargo->IsInTransport() &&
            transport->CanTransport(cargo->GetUnitType()))
            AddUnit(transport, cargo, units);
    }
    return FindWayToNearest(transport, units, 1, path);
}

bool TargetSearch::FindNearestTransport(const Unit* unit, Path& path) const
{
    std::vector<UnitInfo> units;
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* transport = mGame->GetUnitByIndex(index);
        if (transport != unit && transport->GetTeam() == unit->GetTeam() && !transport->IsInTransport() &&
            transport->CanTransport(unit->GetUnitType()))
            AddUnit(unit, transport, units);
    }
    return FindWayToNearest(unit, units, 1, path);
}

bool TargetSearch::FindNearestUnitOnTeam(const Unit* unit, Team team, bool allowShortRange, bool allowLongRange,
                                         Path& path) const
{
    // Whether units of each type are candidates depends on the type alone:
    // worked out once per type (-1 until then).
    signed char candidateType[UNIT_TYPE_COUNT];
    // Every entry starts at -1, undecided. The first unit of each type sets it to 0 or 1, and
    // later units of that type reuse the result.
    std::fill(std::begin(candidateType), std::end(candidateType), -1);
    std::vector<UnitInfo> units;
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* other = mGame->GetUnitByIndex(index);
        if (other == unit || other->GetTeam() != team || other->IsInTransport())
            continue;
        signed char& candidate = candidateType[other->GetUnitType()];
        if (candidate < 0)
        {
            candidate = 1;
            // With allowShortRange false, a type whose smallest range is 1 is dropped even if it
            // can also fire farther.
            if (!allowShortRange && other->GetMinAttackRange() == 1)
                candidate = 0;
            if (!allowLongRange && other->GetMaxAttackRange() > 1)
                candidate = 0;
            // The gun check applies only when the searched team is not the unit's own. Own units
            // are wanted whether or not the unit could hit them.
            if (team != unit->GetTeam() && Unit::ChooseGun(unit, other->GetUnitType(), 1, false) == Unit::GUN_NONE)
                candidate = 0;
        }
        if (candidate == 1)
            AddUnit(unit, other, units);
    }
    return FindWayToNearest(unit, units, 1, path);
}

bool TargetSearch::FindBuildingToRepairAt(const Unit* unit, Path& path) const
{
    // Only buildings are owned.
    const Map* map = mGame->GetMap();
    std::vector<Building> buildings;
    for (const Tile& tile : mBuildings.Get())
    {
        // Only own buildings where the unit's type can be repaired qualify.
        if (map->GetOwner(tile.x, tile.y) == unit->GetTeam() &&
            Unit::CanBeRepairedAt(unit->GetUnitType(), map->GetTerrainType(tile.x, tile.y)))
            AddBuilding(unit, tile.x, tile.y, buildings);
    }
    return FindWayToNearest(unit, buildings, 0, path);
}

void TargetSearch::AddBuilding(const Unit* unit, int tileX, int tileY, std::vector<Building>& buildings) const
{
    // The straight hex distance ignores terrain and units; it only sets the order of tries.
    const int distance = mGame->GetMap()->GetDistance(unit->GetTileX(), unit->GetTileY(), tileX, tileY);
    buildings.push_back(Building{tileX, tileY, distance});
}

void TargetSearch::AddUnit(const Unit* unit, const Unit* candidate, std::vector<UnitInfo>& units) const
{
    const int distance = mGame->GetMap()->GetDistance(unit->GetTileX(), unit->GetTileY(), candidate->GetTileX(),
                                                      candidate->GetTileY());
    units.push_back(UnitInfo{candidate, distance});
}

template <typename Candidate, typename TryWay>
bool TargetSearch::TryNearestFirst(std::vector<Candidate>& candidates, Path& path, const Unit* unit,
                                   const TryWay& tryWay)
{
    // The nearest is usually reached: it is found and tried before the
    // others are sorted (the first of equally near ones, as a stable sort
    // puts it first).
    const auto nearest = std::min_element(candidates.begin(), candidates.end());
    if (nearest != candidates.end())
    {
        if (tryWay(*nearest))
            return true;
        // Erasing the failed candidate keeps it from being searched twice. The stable sort keeps
        // gathering order among equal distances, e.g. distances 4, 2, 2 are tried as the second,
        // then the third, then the first.
        candidates.erase(nearest);
        std::stable_sort(candidates.begin(), candidates.end());
        for (const Candidate& candidate : candidates)
        {
            if (tryWay(candidate))
                return true;
        }
    }
    // An empty list never calls FindWay, so this reset also covers having had no candidates at
    // all.
    path = Path(unit->GetTileX(), unit->GetTileY());
    return false;
}

bool TargetSearch::FindWayToNearest(const Unit* unit, std::vector<Building>& buildings, int stopDistance,
                                    Path& path) const
{
    // The lambda writes the shared path, so after a success it holds the way to that building.
    return TryNearestFirst(buildings, path, unit, [&](const Building& building) {
        return FindWay(unit, building.x, building.y, stopDistance, path);
    });
}

bool TargetSearch::FindWayToNearest(const Unit* unit, std::vector<UnitInfo>& units, int stopDistance,
                                    Path& path) const
{
    return TryNearestFirst(units, path, unit, [&](const UnitInfo& info) {
        return FindWay(unit, info.unit->GetTileX(), info.unit->GetTileY(), stopDistance, path);
    });
}

bool TargetSearch::FindWay(const Unit* unit, int tileX, int tileY, int stopDistance, Path& path) const
{
    // The path is reset before every try, so each search starts from the unit's tile and a refusal
    // by Reachability returns just that tile.
    path = Path(unit->GetTileX(), unit->GetTileY());
    // False from Reachability means terrain alone rules out any way, so the A* run is skipped;
    // true still needs the search.
    if (!mReachability.MayReach(unit, tileX, tileY, stopDistance))
        return false;
    PathFinderAStar finder;
    return finder.FindPath(path, tileX, tileY, *mGame, unit, nullptr, stopDistance);
}
