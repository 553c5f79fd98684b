/*
 * Chooses one unit's goal by trying the TargetSearch queries in a fixed priority order and keeping
 * the first that finds a way. The order is: transport duties, capture, defence of a threatened
 * capital, repair, boarding a transport for infantry, then chasing an enemy. Each query writes the
 * shared path, and a failed one leaves it at the unit's tile. ChooseRallyPoint turns overall
 * failure into a null pointer.
 */
#include "ai/rally_point_chooser.h"

#include "game/game.h"
#include "game/map.h"
#include "game/path.h"
#include "game/team.h"
#include "game/unit.h"

namespace
{
    int HealthPercent(const Unit* unit)
    {
        // Integer percent rounded down, e.g. health 3 of a maximum of 10 gives 30.
        return unit->GetHealth() * 100 / Unit::GetMaxHealth();
    }
}

std::unique_ptr<Path> RallyPointChooser::ChooseRallyPoint(const Unit* unit) const
{
    std::unique_ptr<Path> path(new Path(unit->GetTileX(), unit->GetTileY()));
    // On failure the one-tile path is dropped, so callers get null rather than a path going
    // nowhere.
    if (!FindGoal(unit, *path))
        path.reset();
    return path;
}

bool RallyPointChooser::FindGoal(const Unit* unit, Path& path) const
{
    if (unit->IsTransport())
    {
        // An empty transport fetches cargo; a loaded one heads next to a building its team does
        // not own. If that fails, it falls through to the checks made for every unit.
        if (unit->GetTransportUnitsCount() == 0 ? mSearch->FindNearestCargo(unit, path)
                                                : mSearch->FindCapturableBuilding(unit, path))
            return true;
    }

    if (mSearch->FindBuildingToCapture(unit, path))
        return true;

    int capitalX = 0;
    int capitalY = 0;
    if (mSearch->CapitalInDanger(unit->GetTeam()) && mSearch->FindCapitalCity(unit->GetTeam(), capitalX, capitalY))
    {
        if (mSearch->FindWay(unit, capitalX, capitalY, 0, path))
            return true;
    }

    // Veteran means experience 2 or more. For example, a veteran at 15% health first seeks a
    // repair building, while one at 60% stays only if it already stands on one.
    const bool veteran = unit->GetExperience() >= 2;
    if (unit->IsOutOfAmmo() || (HealthPercent(unit) <= 20 && veteran))
    {
        if (mSearch->FindBuildingToRepairAt(unit, path))
            return true;
    }

    // A worn veteran already standing where it is repaired stays for it.
    if (unit->IsOutOfAmmo() || (HealthPercent(unit) <= 99 && veteran))
    {
        const Map* map = mGame->GetMap();
        const int tileX = unit->GetTileX();
        const int tileY = unit->GetTileY();
        if (Unit::CanBeRepairedAt(unit->GetUnitType(), map->GetTerrainType(tileX, tileY)) &&
            map->GetOwner(tileX, tileY) == unit->GetTeam())
        {
            path = Path(tileX, tileY);
            return true;
        }
    }

    if (unit->GetUnitType() == UNIT_TYPE_INFANTRY && mSearch->FindNearestTransport(unit, path))
        return true;

    // Only non-transport units with a largest range of 1 chase the nearest enemy, and both short-
    // and long-range enemies are allowed.
    if (!unit->IsTransport() && unit->GetMaxAttackRange() == 1 &&
        mSearch->FindNearestUnitOnTeam(unit, GetOppositeTeam(unit->GetTeam()), true, true, path))
        return true;

    return false;
}
