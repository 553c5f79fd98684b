#pragma once

#include "support/scoped_tables.h"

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
class CheckTables : public ScopedTables
{
public:
    void SetStandard();

private:
    void SetGroundCosts(UnitType type, bool onFoot);
};
