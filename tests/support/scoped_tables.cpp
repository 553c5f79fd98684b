/*
 * Keeps three integer tables in memory, filled by the Set overloads, and Install writes them as
 * text to a scratch file and loads that file as the GameTables singleton. ScopedFixtureTables
 * loads a checked-in fixture file instead. Both destroy the singleton when they go, so no tables
 * carry into the next test. Set changes only the in-memory copy, so Install must follow the last
 * Set before the game reads the values.
 */
#include "support/scoped_tables.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

ScopedTables::ScopedTables()
{
    // Zeroing all three arrays is what makes every value the test never sets come out as 0 in the
    // written text.
    std::memset(mTable1, 0, sizeof(mTable1));
    std::memset(mTable2, 0, sizeof(mTable2));
    std::memset(mTable3, 0, sizeof(mTable3));
}

ScopedTables::~ScopedTables()
{
    // Destroys whatever singleton exists at this point, even when Install was never called.
    GameTables::DestroySingleton();
}

void ScopedTables::Set(GameTables::Stat1 stat, UnitType type, int value)
{
    mTable1[stat][type] = value;
}

void ScopedTables::Set(GameTables::Stat2 stat, UnitType actingType, UnitType targetType, int value)
{
    mTable2[stat][actingType][targetType] = value;
}

void ScopedTables::Set(GameTables::Stat3 stat, UnitType type, TerrainType terrain, int value)
{
    mTable3[stat][type][terrain] = value;
}

void ScopedTables::Install()
{
    const std::string folder = TestPaths::MakeScratchFolder("scoped-tables");
    const std::string path = folder + "/tables.txt";
    TestPaths::WriteWholeFile(path, MakeText());
    // The old singleton goes first so that CreateSingleton builds from this file; on failure
    // ASSERT_TRUE returns from Install before the load check.
    GameTables::DestroySingleton();
    ASSERT_TRUE(GameTables::CreateSingleton(path));
    ASSERT_EQ(GameTables::GetSingleton()->GetLoadResult(), GameTables::LOAD_COMPLETE);
}

std::string ScopedTables::MakeText() const
{
    // Labels and headers are skipped by position, so any single word will do.
    std::ostringstream out;
    // Header row with one word per first-table stat; with STAT1_COUNT 3 it reads "stat0 stat1
    // stat2 ".
    for (int stat = 0; stat < GameTables::STAT1_COUNT; ++stat)
        out << "stat" << stat << ' ';
    out << '\n';
    // One row per unit type: a label, then that type's value for each stat in order, so rows are
    // types and columns are stats.
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        out << "type" << type;
        for (int stat = 0; stat < GameTables::STAT1_COUNT; ++stat)
            out << ' ' << mTable1[stat][type];
        out << '\n';
    }
    // Each second table is its own block: a header naming each target type, then one row per
    // acting type.
    for (int stat = 0; stat < GameTables::STAT2_COUNT; ++stat)
    {
        out << "table2_" << stat;
        for (int target = 0; target < UNIT_TYPE_COUNT; ++target)
            out << " target" << target;
        out << '\n';
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            out << "type" << type;
            for (int target = 0; target < UNIT_TYPE_COUNT; ++target)
                out << ' ' << mTable2[stat][type][target];
            out << '\n';
        }
    }
    // The third tables follow in the same shape, with one column per terrain.
    for (int stat = 0; stat < GameTables::STAT3_COUNT; ++stat)
    {
        out << "table3_" << stat;
        for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
            out << " terrain" << terrain;
        out << '\n';
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            out << "type" << type;
            for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
                out << ' ' << mTable3[stat][type][terrain];
            out << '\n';
        }
    }
    return out.str();
}

ScopedFixtureTables::ScopedFixtureTables(const std::string& fileName)
{
    GameTables::DestroySingleton();
    // Both checks carry the file name, so a failure points at the fixture.
    EXPECT_TRUE(GameTables::CreateSingleton(TestPaths::Fixture("battle/" + fileName))) << fileName;
    EXPECT_EQ(GameTables::GetSingleton()->GetLoadResult(), GameTables::LOAD_COMPLETE) << fileName;
}

ScopedFixtureTables::~ScopedFixtureTables()
{
    GameTables::DestroySingleton();
}
