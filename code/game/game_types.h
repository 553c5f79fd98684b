#pragma once

#include <cstdint>

// The small value types that the whole game model shares. Enumerations are
// 32-bit so that records holding them have one fixed layout in files and on
// the wire, and so that any value read from outside is representable and can
// be range-checked before use.

enum Team : int32_t
{
    TEAM_ALLIES = 0,
    TEAM_AXIS = 1,
    TEAM_NOBODY = 2, // tile owners only
    TEAM_COUNT = 2   // the number of playing teams
};

enum UnitType : int32_t
{
    UNIT_TYPE_INFANTRY = 0,
    UNIT_TYPE_TANK,
    UNIT_TYPE_ARTILLERY,
    UNIT_TYPE_SNIPER,
    UNIT_TYPE_TRUCK,
    UNIT_TYPE_FLAMETHROWER,
    UNIT_TYPE_ZEPPELIN,
    UNIT_TYPE_FIGHTER,
    UNIT_TYPE_ANTI_AIR,
    UNIT_TYPE_BATTLESHIP,
    UNIT_TYPE_CRUISER,
    UNIT_TYPE_TORPEDO_BOAT,
    UNIT_TYPE_TRANSPORT_SHIP,
    UNIT_TYPE_BOMBER,
    UNIT_TYPE_MACHINE_GUN,
    UNIT_TYPE_COUNT
};

enum TerrainType : int32_t
{
    TERRAIN_TYPE_GRASS = 0,
    TERRAIN_TYPE_FOREST,
    TERRAIN_TYPE_MOUNTAINS,
    TERRAIN_TYPE_RIVER,
    TERRAIN_TYPE_LAKE,
    TERRAIN_TYPE_ROAD,
    TERRAIN_TYPE_CITY,
    TERRAIN_TYPE_FACTORY,
    TERRAIN_TYPE_CAPITAL_CITY,
    TERRAIN_TYPE_AIRPORT,
    TERRAIN_TYPE_SEAPORT,
    TERRAIN_TYPE_BRIDGE,
    TERRAIN_TYPE_COUNT
};

// The six hex directions; the opposite of d is (d + 3) % 6.
enum Direction : int32_t
{
    DIRECTION_UP_RIGHT = 0,
    DIRECTION_RIGHT,
    DIRECTION_DOWN_RIGHT,
    DIRECTION_DOWN_LEFT,
    DIRECTION_LEFT,
    DIRECTION_UP_LEFT,
    DIRECTION_COUNT,
    DIRECTION_NONE = DIRECTION_COUNT // the two tiles are not neighbours
};

typedef int32_t UnitId;
const UnitId INVALID_UNIT_ID = -1;
