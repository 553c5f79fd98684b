#pragma once

#include "game/game_tables.h"

#include <string>

// The unit tables of the check tests, installed as the program-wide tables
// while the object lives. Every value not set is 0. The standard set holds a
// handful of types with round numbers, so that each case can be worked out
// by hand:
//
//   type           guns (range, ammo)          move  carries (room)       cost
//   infantry       gun 1: 1..1, unlimited         3  -                     100
//   tank           gun 1: 1..1, 3 shots           4  -                     300
//   artillery      gun 1: 2..3, unlimited         2  -                     250
//   truck          none                           4  infantry (2)          150
//   zeppelin       gun 2: 1..2                    3  infantry (1)          400
//   fighter        gun 1: 1..1 (air only)         6  -                     500
//   battleship     gun 1: 2..4                    3  -                     800
//   transport ship none                           4  infantry, tank,       350
//                                                    truck (3)
//   machine gun    gun 1: 1..2, unlimited         2  -                     200
//
// Ground types pay 1 per tile on open ground, roads and buildings, 2 in
// forest; infantry climbs mountains for 3 and fords rivers for 2, vehicles
// cannot. Ships sail only on lakes and seaports; air units fly over all.
class CheckTables
{
public:
    CheckTables();
    ~CheckTables();

    void SetStandard();
    void Set(GameTables::Stat1 stat, UnitType type, int value);
    void Set(GameTables::Stat2 stat, UnitType actingType, UnitType targetType, int value);
    void Set(GameTables::Stat3 stat, UnitType type, TerrainType terrain, int value);

    // Makes the values the game's; call again after changing them.
    void Install();

private:
    CheckTables(const CheckTables&) = delete;
    CheckTables& operator=(const CheckTables&) = delete;

    void SetGroundCosts(UnitType type, bool onFoot);
    std::string MakeText() const;

    int mTable1[GameTables::STAT1_COUNT][UNIT_TYPE_COUNT];
    int mTable2[GameTables::STAT2_COUNT][UNIT_TYPE_COUNT][UNIT_TYPE_COUNT];
    int mTable3[GameTables::STAT3_COUNT][UNIT_TYPE_COUNT][TERRAIN_TYPE_COUNT];
};
