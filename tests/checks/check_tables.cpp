/*
 * Fills the standard check tables through Set: per-type stats, damage and carry pairs, and
 * per-terrain movement costs, with every entry left unset staying 0. The machine gun's damage
 * against infantry and tank is set after the loop that gives it 4 against every ground type, so
 * those two values end as 6 and 0.
 */
#include "check_tables.h"

namespace
{
    // Ground types serve both as damage targets and as the types that get ground movement costs;
    // ship types likewise get the lake and seaport costs.
    const UnitType GROUND_TYPES[] = {UNIT_TYPE_INFANTRY, UNIT_TYPE_TANK, UNIT_TYPE_ARTILLERY, UNIT_TYPE_TRUCK,
                                     UNIT_TYPE_MACHINE_GUN};
    const UnitType SHIP_TYPES[] = {UNIT_TYPE_BATTLESHIP, UNIT_TYPE_TRANSPORT_SHIP};
}

void CheckTables::SetStandard()
{
    struct Guns
    {
        UnitType type;
        // Each row of the table below gives these fields in this order.
        int gun1Min, gun1Max, gun2Min, gun2Max, ammo, move, capacity, cost;
    };
    const Guns GUNS[] = {
        {UNIT_TYPE_INFANTRY, 1, 1, 0, 0, 0, 3, 0, 100},
        {UNIT_TYPE_TANK, 1, 1, 0, 0, 3, 4, 0, 300},
        {UNIT_TYPE_ARTILLERY, 2, 3, 0, 0, 0, 2, 0, 250},
        {UNIT_TYPE_TRUCK, 0, 0, 0, 0, 0, 4, 2, 150},
        {UNIT_TYPE_ZEPPELIN, 0, 0, 1, 2, 0, 3, 1, 400},
        {UNIT_TYPE_FIGHTER, 1, 1, 0, 0, 0, 6, 0, 500},
        {UNIT_TYPE_BATTLESHIP, 2, 4, 0, 0, 0, 3, 0, 800},
        {UNIT_TYPE_TRANSPORT_SHIP, 0, 0, 0, 0, 0, 4, 3, 350},
        {UNIT_TYPE_MACHINE_GUN, 1, 2, 0, 0, 0, 2, 0, 200},
    };
    for (const Guns& guns : GUNS)
    {
        Set(GameTables::STAT1_GUN1_MIN_RANGE, guns.type, guns.gun1Min);
        Set(GameTables::STAT1_GUN1_MAX_RANGE, guns.type, guns.gun1Max);
        Set(GameTables::STAT1_GUN2_MIN_RANGE, guns.type, guns.gun2Min);
        Set(GameTables::STAT1_GUN2_MAX_RANGE, guns.type, guns.gun2Max);
        Set(GameTables::STAT1_GUN1_AMMO, guns.type, guns.ammo);
        Set(GameTables::STAT1_MOVEMENT_RANGE, guns.type, guns.move);
        Set(GameTables::STAT1_TRANSPORT_CAPACITY, guns.type, guns.capacity);
        // Every type in the table sees 2 tiles.
        Set(GameTables::STAT1_VISION_RANGE, guns.type, 2);
        Set(GameTables::STAT1_COST, guns.type, guns.cost);
    }

    for (UnitType target : GROUND_TYPES)
    {
        // Infantry does 2 to a tank and 5 to other ground types; a tank does 5 to a tank and 6 to
        // the rest.
        Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_INFANTRY, target, target == UNIT_TYPE_TANK ? 2 : 5);
        Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_TANK, target, target == UNIT_TYPE_TANK ? 5 : 6);
        Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_ARTILLERY, target, 4);
        Set(GameTables::STAT2_GUN2_DAMAGE, UNIT_TYPE_ZEPPELIN, target, 3);
        Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_BATTLESHIP, target, 5);
        Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_MACHINE_GUN, target, 4);
    }
    // Set after the loop, so these replace the 4 it gave the machine gun against infantry and
    // tanks.
    Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_MACHINE_GUN, UNIT_TYPE_INFANTRY, 6);
    Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_MACHINE_GUN, UNIT_TYPE_TANK, 0);
    for (UnitType target : SHIP_TYPES)
    {
        Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_ARTILLERY, target, 3);
        Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_BATTLESHIP, target, 5);
    }
    // Fighters damage only fighters and zeppelins, which makes their gun the air-only gun of the
    // header table.
    Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_FIGHTER, UNIT_TYPE_FIGHTER, 5);
    Set(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_FIGHTER, UNIT_TYPE_ZEPPELIN, 5);

    // Which kinds ride in which carrier; the room comes from the capacity column above.
    Set(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_TRUCK, UNIT_TYPE_INFANTRY, 1);
    Set(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_ZEPPELIN, UNIT_TYPE_INFANTRY, 1);
    Set(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_INFANTRY, 1);
    Set(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_TANK, 1);
    Set(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_TRUCK, 1);

    for (UnitType type : GROUND_TYPES)
        SetGroundCosts(type, type == UNIT_TYPE_INFANTRY);
    for (UnitType type : SHIP_TYPES)
    {
        Set(GameTables::STAT3_MOVEMENT_COST, type, TERRAIN_TYPE_LAKE, 1);
        Set(GameTables::STAT3_MOVEMENT_COST, type, TERRAIN_TYPE_SEAPORT, 1);
    }
    // Air units pay 1 on every terrain.
    for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
    {
        Set(GameTables::STAT3_MOVEMENT_COST, UNIT_TYPE_ZEPPELIN, static_cast<TerrainType>(terrain), 1);
        Set(GameTables::STAT3_MOVEMENT_COST, UNIT_TYPE_FIGHTER, static_cast<TerrainType>(terrain), 1);
    }
}

void CheckTables::SetGroundCosts(UnitType type, bool onFoot)
{
    const TerrainType OPEN[] = {TERRAIN_TYPE_GRASS, TERRAIN_TYPE_ROAD, TERRAIN_TYPE_CITY,
                                TERRAIN_TYPE_FACTORY, TERRAIN_TYPE_CAPITAL_CITY, TERRAIN_TYPE_AIRPORT,
                                TERRAIN_TYPE_SEAPORT, TERRAIN_TYPE_BRIDGE};
    for (TerrainType terrain : OPEN)
        Set(GameTables::STAT3_MOVEMENT_COST, type, terrain, 1);
    Set(GameTables::STAT3_MOVEMENT_COST, type, TERRAIN_TYPE_FOREST, 2);
    // Vehicles get no mountain or river cost, so those stay 0, which the header table counts as
    // impassable.
    if (onFoot)
    {
        Set(GameTables::STAT3_MOVEMENT_COST, type, TERRAIN_TYPE_MOUNTAINS, 3);
        Set(GameTables::STAT3_MOVEMENT_COST, type, TERRAIN_TYPE_RIVER, 2);
    }
}
