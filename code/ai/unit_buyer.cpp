/*
 * Picks and buys one unit at a time for the computer opponent. Each BuildStuff method counts both
 * armies with fresh UnitCounters and finds a free owned building of its kind, starting from a
 * random tile. It then picks a type from rules about enemy air, torpedo boats or the ground mix
 * and hands it to TryToBuy, which adds a command only if the match accepts it. The returned value
 * tells the caller whether to call again.
 */
#include "ai/unit_buyer.h"

#include "ai/ai_command_sink.h"
#include "ai/unit_counter.h"
#include "game/game.h"
#include "game/map.h"
#include "game/team.h"
#include "utils/math.h"

namespace
{
    struct GroundUnitBuildOrder
    {
        UnitType unitType;
        // Percent of the counted army; the seven rows add up to 100.
        int targetPercent;
    };

    // The target share of each ground type in the army. The order matters:
    // on equal shortfalls the earlier row is bought.
    const GroundUnitBuildOrder groundUnitBuildOrders[] = {
        {UNIT_TYPE_INFANTRY, 40},    {UNIT_TYPE_TANK, 27},         {UNIT_TYPE_ARTILLERY, 10},
        {UNIT_TYPE_SNIPER, 5},       {UNIT_TYPE_ANTI_AIR, 10},     {UNIT_TYPE_FLAMETHROWER, 5},
        {UNIT_TYPE_TRUCK, 3},
    };

    // Below this many units the army first gets its infantry, then tanks.
    const int SMALL_ARMY_SIZE = 5;
    const int SMALL_ARMY_INFANTRY = 4;

    int CountAir(const UnitCounter& counter)
    {
        // The enemy air force that own anti-air and fighters are measured against.
        return counter.GetCount(UNIT_TYPE_ZEPPELIN) + counter.GetCount(UNIT_TYPE_FIGHTER) +
               counter.GetCount(UNIT_TYPE_BOMBER);
    }
}

bool UnitBuyer::FindAvailableFactory(TerrainType terrainType, Team team, int& tileX, int& tileY) const
{
    const Map* map = mGame->GetMap();
    const int tileCountX = map->GetTileCountX();
    const int tileCountY = map->GetTileCountY();
    // A random first tile spreads purchases over the team's buildings instead of always taking the
    // first in row order.
    const int startX = RandomBetween(0, tileCountX - 1);
    const int startY = RandomBetween(0, tileCountY - 1);
    for (int dy = 0; dy < tileCountY; ++dy)
    {
        // The modulo wrap visits each row once: with 10 rows and startY 7, the rows go 7, 8, 9, 0
        // and on to 6.
        const int y = (startY + dy) % tileCountY;
        for (int dx = 0; dx < tileCountX; ++dx)
        {
            const int x = (startX + dx) % tileCountX;
            if (map->GetTerrainType(x, y) == terrainType && map->GetOwner(x, y) == team &&
                map->GetUnitId(x, y) == INVALID_UNIT_ID)
            {
                tileX = x;
                tileY = y;
                return true;
            }
        }
    }
    return false;
}

bool UnitBuyer::BuildStuffFactory()
{
    const UnitCounter own(*mGame, mTeam);
    const UnitCounter enemy(*mGame, GetOppositeTeam(mTeam));
    int tileX = 0;
    int tileY = 0;
    // With no free building of this kind, true tells the caller there is nothing more to buy here.
    if (!FindAvailableFactory(TERRAIN_TYPE_FACTORY, mTeam, tileX, tileY))
        return true;

    // Of the own air force only fighters can hit air units: counting the
    // zeppelins and bombers as an answer left a winner that had many of its
    // own without anything that could hit the enemy's last bombers.
    const int ownAntiAir = own.GetCount(UNIT_TYPE_ANTI_AIR);
    const int ownFighters = own.GetCount(UNIT_TYPE_FIGHTER);
    // For example, enemy 3 bombers and 1 fighter against own 1 anti-air and 1 fighter gives 4 > 2,
    // so anti-air is tried first; if refused, the ground rules follow.
    if (CountAir(enemy) > ownAntiAir + ownFighters || enemy.GetCount(UNIT_TYPE_FIGHTER) > ownFighters + ownAntiAir)
    {
        if (TryToBuy(tileX, tileY, UNIT_TYPE_ANTI_AIR))
            return false;
    }

    UnitType unitType = UNIT_TYPE_TANK;
    // Above five units the mix rule picks. With five or fewer, infantry is tried while there are
    // under four; otherwise, or when that is refused, a tank is tried.
    if (own.GetTotal() > SMALL_ARMY_SIZE)
    {
        unitType = ChooseGroundUnitType(own);
    }
    else if (own.GetCount(UNIT_TYPE_INFANTRY) < SMALL_ARMY_INFANTRY && TryToBuy(tileX, tileY, UNIT_TYPE_INFANTRY))
    {
        return false;
    }
    // The result is negated: a bought unit returns false, so the caller asks again.
    return !TryToBuy(tileX, tileY, unitType);
}

bool UnitBuyer::BuildStuffAirport()
{
    const UnitCounter own(*mGame, mTeam);
    const UnitCounter enemy(*mGame, GetOppositeTeam(mTeam));
    int tileX = 0;
    int tileY = 0;
    if (!FindAvailableFactory(TERRAIN_TYPE_AIRPORT, mTeam, tileX, tileY))
        return true;

    UnitType unitType = UNIT_TYPE_FIGHTER;
    // Fighters are bought while the enemy has more of them; otherwise a draw above 49 gives a
    // zeppelin, else a bomber.
    if (enemy.GetCount(UNIT_TYPE_FIGHTER) <= own.GetCount(UNIT_TYPE_FIGHTER))
        unitType = RandomBetween(0, 100) > 49 ? UNIT_TYPE_ZEPPELIN : UNIT_TYPE_BOMBER;
    return !TryToBuy(tileX, tileY, unitType);
}

bool UnitBuyer::BuildStuffSeaPort()
{
    const UnitCounter own(*mGame, mTeam);
    const UnitCounter enemy(*mGame, GetOppositeTeam(mTeam));
    int tileX = 0;
    int tileY = 0;
    if (!FindAvailableFactory(TERRAIN_TYPE_SEAPORT, mTeam, tileX, tileY))
        return true;

    // A draw of 10 or less tries a transport ship first; a refused ship falls through to the
    // warship rule.
    if (RandomBetween(1, 100) <= 10 && TryToBuy(tileX, tileY, UNIT_TYPE_TRANSPORT_SHIP))
        return false;

    const int ownCruisers = own.GetCount(UNIT_TYPE_CRUISER);
    UnitType unitType = UNIT_TYPE_CRUISER;
    // A cruiser is bought when there is none yet or the enemy's torpedo boats outnumber the
    // cruisers. Example: 2 own cruisers, enemy 1 torpedo boat and 3 battleships, own 1 torpedo
    // boat gives a torpedo boat, as 3 > 1.
    if (ownCruisers != 0 && enemy.GetCount(UNIT_TYPE_TORPEDO_BOAT) <= ownCruisers)
    {
        unitType = enemy.GetCount(UNIT_TYPE_BATTLESHIP) <= own.GetCount(UNIT_TYPE_TORPEDO_BOAT)
                       ? UNIT_TYPE_BATTLESHIP
                       : UNIT_TYPE_TORPEDO_BOAT;
    }
    return !TryToBuy(tileX, tileY, unitType);
}

UnitType UnitBuyer::ChooseGroundUnitType(const UnitCounter& own)
{
    const GroundUnitBuildOrder* choice = nullptr;
    int choiceShortfall = 0;
    for (const GroundUnitBuildOrder& row : groundUnitBuildOrders)
    {
        // This is an integer percent rounded down; the only caller has more than SMALL_ARMY_SIZE
        // units, so the total is never zero. Example: 10 units with 3 infantry gives 30, shortfall
        // 10, while 0 tanks gives shortfall 27 and wins.
        const int share = own.GetCount(row.unitType) * 100 / own.GetTotal();
        const int shortfall = row.targetPercent - share;
        // Strictly greater keeps the earlier row on equal shortfalls.
        if (!choice || shortfall > choiceShortfall)
        {
            choice = &row;
            choiceShortfall = shortfall;
        }
    }
    return choice->unitType;
}

bool UnitBuyer::TryToBuy(int tileX, int tileY, UnitType unitType)
{
    const GameCommand::BuyUnit command(tileX, tileY, unitType);
    // A refused purchase adds nothing and returns false, letting the caller fall back to another
    // type.
    if (!mGame->CanBuyUnit(command))
        return false;
    mSink->Add(command);
    return true;
}
