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

// Unit tables from tests/fixtures/battle for the life of the object, so that
// battle and capture numbers do not follow the shipped tables when those are
// rebalanced. Replaces any tables already made.
class ScopedFixtureTables
{
public:
    // A file name below tests/fixtures/battle, such as "tables.txt".
    explicit ScopedFixtureTables(const std::string& fileName);
    ~ScopedFixtureTables();

private:
    ScopedFixtureTables(const ScopedFixtureTables&) = delete;
    ScopedFixtureTables& operator=(const ScopedFixtureTables&) = delete;
};
