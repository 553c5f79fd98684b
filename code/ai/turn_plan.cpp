#include "ai/turn_plan.h"

#include "game/game.h"
#include "game/map.h"
#include "game/team.h"
#include "game/unit.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <cstdlib>
#include <utility>

namespace
{
    // A uniform draw from 0 to `last` from the platform's own generator:
    // draws above the last whole multiple of the range are thrown back.
    int PlatformRandomUpTo(int last)
    {
        const int range = last + 1;
        const int limit = RAND_MAX - (RAND_MAX % range);
        int draw = std::rand();
        while (draw >= limit)
            draw = std::rand();
        return draw % range;
    }
}

int TurnPlan::GetUnitTypeSortOrder(UnitType unitType)
{
    // Machine guns fire first, then the air force clears the way, the
    // ground forces follow and the ships come last.
    static const UnitType handlingOrder[UNIT_TYPE_COUNT] = {
        UNIT_TYPE_MACHINE_GUN,  UNIT_TYPE_FIGHTER,    UNIT_TYPE_BOMBER,       UNIT_TYPE_ZEPPELIN,
        UNIT_TYPE_FLAMETHROWER, UNIT_TYPE_TANK,       UNIT_TYPE_TRUCK,        UNIT_TYPE_INFANTRY,
        UNIT_TYPE_ANTI_AIR,     UNIT_TYPE_SNIPER,     UNIT_TYPE_ARTILLERY,    UNIT_TYPE_BATTLESHIP,
        UNIT_TYPE_CRUISER,      UNIT_TYPE_TORPEDO_BOAT, UNIT_TYPE_TRANSPORT_SHIP,
    };
    static const std::vector<int> sortOrder = [] {
        std::vector<int> order(UNIT_TYPE_COUNT, 0);
        for (int position = 0; position < UNIT_TYPE_COUNT; ++position)
            order[static_cast<size_t>(handlingOrder[position])] = position;
        return order;
    }();
    ASSERT(unitType >= 0 && unitType < UNIT_TYPE_COUNT);
    return sortOrder[static_cast<size_t>(unitType)];
}

void TurnPlan::BuildUnitList()
{
    // Each unit with its type's order and its health, looked up once: the
    // sort below compares every pair.
    struct Entry
    {
        UnitId unitId;
        int order;
        int health;
    };
    std::vector<Entry> units;
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* unit = mGame->GetUnitByIndex(index);
        if (unit->GetTeam() == mTeam && !unit->IsInTransport())
            units.push_back(Entry{unit->GetUnitId(), GetUnitTypeSortOrder(unit->GetUnitType()), unit->GetHealth()});
    }
    // An exchange sort, which is not stable: of units alike in type and
    // health, the exchanges decide which acts first, and with it which of
    // them gets the better tile.
    for (size_t i = 0; i < units.size(); ++i)
    {
        for (size_t j = i + 1; j < units.size(); ++j)
        {
            if (units[j].order < units[i].order ||
                (units[j].order == units[i].order && units[j].health > units[i].health))
                std::swap(units[i], units[j]);
        }
    }
    // Units are remembered by id: one destroyed or merged away later in
    // the turn is then simply not found.
    mUnits.clear();
    for (const Entry& entry : units)
        mUnits.push_back(entry.unitId);
}

void TurnPlan::DecideBuildOrder()
{
    mBuildOrder = {TERRAIN_TYPE_FACTORY, TERRAIN_TYPE_AIRPORT, TERRAIN_TYPE_SEAPORT};
    for (size_t i = 1; i < mBuildOrder.size(); ++i)
        std::swap(mBuildOrder[i], mBuildOrder[static_cast<size_t>(PlatformRandomUpTo(static_cast<int>(i)))]);
}

void TurnPlan::DecideAggro()
{
    const Team team = mGame->GetCurrentTeam();
    const Team enemy = GetOppositeTeam(team);
    if (IsBuildingBeingCapturedBy(enemy))
        mAggro = 2;
    else if (GetMoneyValueOfUnitsOnTeam(team) < GetMoneyValueOfUnitsOnTeam(enemy) + UNITS_VALUE_THRESHOLD)
        mAggro = 1;
    else
        mAggro = 2;
}

void TurnPlan::DecideIgnoreDanger()
{
    const int draw = RandomBetween(1, 100);
    mIgnoreDanger = mAggro == 2 ? draw <= 70 : draw <= 10;
}

int TurnPlan::GetMoneyValueOfUnitsOnTeam(Team team) const
{
    int value = 0;
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* unit = mGame->GetUnitByIndex(index);
        if (unit->GetTeam() == team && !unit->IsInTransport())
            value += unit->GetHealth() * Unit::GetCost(unit->GetUnitType()) / Unit::GetMaxHealth();
    }
    return value;
}

bool TurnPlan::IsBuildingBeingCapturedBy(Team team) const
{
    const Map* map = mGame->GetMap();
    for (int y = 0; y < map->GetTileCountY(); ++y)
    {
        for (int x = 0; x < map->GetTileCountX(); ++x)
        {
            const Unit* unit = mGame->GetUnit(map->GetUnitId(x, y));
            if (unit && unit->GetTeam() == team && unit->CanCapture(map->GetTerrainType(x, y)) &&
                map->GetOwner(x, y) != team)
                return true;
        }
    }
    return false;
}
