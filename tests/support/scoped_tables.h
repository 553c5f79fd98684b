#pragma once

#include "game/game_tables.h"

#include <string>

// Unit tables for one test: every value 0 unless the test sets it, written
// in the game's text layout and installed as the program-wide tables until
// the object goes away. Tests state the numbers they rely on instead of
// depending on the balance of the shipped file.
class ScopedTables
{
public:
    ScopedTables();
    ~ScopedTables();

    void Set(GameTables::Stat1 stat, UnitType type, int value);
    void Set(GameTables::Stat2 stat, UnitType actingType, UnitType targetType, int value);
    void Set(GameTables::Stat3 stat, UnitType type, TerrainType terrain, int value);

    // Makes the values visible to the game; call again after more changes.
    void Install();

private:
    std::string MakeText() const;

    int mTable1[GameTables::STAT1_COUNT][UNIT_TYPE_COUNT];
    int mTable2[GameTables::STAT2_COUNT][UNIT_TYPE_COUNT][UNIT_TYPE_COUNT];
    int mTable3[GameTables::STAT3_COUNT][UNIT_TYPE_COUNT][TERRAIN_TYPE_COUNT];
};
