/*
 * Tests CompileMap, which turns a text map into the binary map file. The good case compares the
 * whole output byte for byte with a file built here by the Append helpers: each value is a 32-bit
 * big-endian integer, the width and height come first, then tiles in row order, then unit records,
 * then the match state. Bad fixtures and file errors must report place and cause, and must leave
 * the output path untouched. Each test gets a scratch folder and the loaded tables.
 */
#include "mapc/map_compiler.h"

#include "bad_map_fixtures.h"

#include "game/game_tables.h"
#include "game/unit_type_info.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
    // The tool reads where each unit may stand from the shipped tables.
    class MapCompilerTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt")));
            // The error test counts this folder's entries, so it must hold only what that test
            // writes.
            mFolder = TestPaths::MakeScratchFolder("map_compiler");
        }

        void TearDown() override { GameTables::DestroySingleton(); }

        std::string mFolder;
    };

    void AppendInt(std::string& bytes, int value)
    {
        // The cast to unsigned keeps negative values in two's complement, so 4 becomes bytes 00 00
        // 00 04 and -1 becomes ff ff ff ff.
        uint32_t word = static_cast<uint32_t>(value);
        // The shifts go 24, 16, 8, 0, so the highest byte is written first.
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            bytes.push_back(static_cast<char>((word >> shift) & 0xff));
        }
    }

    // A tile record is four integers: terrain, the id of the unit on it, owner and health.
    void AppendTile(std::string& bytes, TerrainType terrain, UnitId unit, Team owner, int health)
    {
        AppendInt(bytes, terrain);
        AppendInt(bytes, unit);
        AppendInt(bytes, owner);
        AppendInt(bytes, health);
    }

    // A unit record is sixteen integers describing a freshly placed unit; only id, type, team,
    // position, facing and the first gun's ammo from the unit tables vary.
    void AppendNewUnit(std::string& bytes, UnitId id, UnitType type, Team team, int x, int y)
    {
        AppendInt(bytes, id);
        AppendInt(bytes, type);
        AppendInt(bytes, team);
        AppendInt(bytes, x);
        AppendInt(bytes, y);
        AppendInt(bytes, team == TEAM_ALLIES ? 1 : 0); // facing the enemy
        AppendInt(bytes, 10);                            // health
        AppendInt(bytes, 0);                             // suppression
        AppendInt(bytes, 0);                             // experience
        AppendInt(bytes, UnitTypeInfo::GetMaxAmmoGun1(type));
        AppendInt(bytes, 0); // moved
        AppendInt(bytes, 0); // done
        AppendInt(bytes, 0); // nothing carried
        AppendInt(bytes, 0); // not carried
        AppendInt(bytes, 0); // no movement override
        AppendInt(bytes, 1); // damage multiplier
    }
}

TEST_F(MapCompilerTest, WritesTheMapFileOfTheTextExactly)
{
    std::string output = mFolder + "/tiny.map";
    std::string message;
    ASSERT_TRUE(CompileMap(TestPaths::Fixture("maps/tiny.txt"), output, message)) << message;

    const TerrainType L = TERRAIN_TYPE_LAKE;
    const TerrainType G = TERRAIN_TYPE_GRASS;
    const TerrainType H = TERRAIN_TYPE_CAPITAL_CITY;
    std::string expected;
    // Width and then height, both 4 tiles.
    AppendInt(expected, 4);
    AppendInt(expected, 4);
    // Rows 0 and 3 are all lake. Row 1 is the allied capital, infantry 0 on grass, grass, lake.
    // Row 2 is lake, grass, flamethrower 1 on grass, the axis capital. Capitals carry their owner
    // and 20 health; tiles with units keep TEAM_NOBODY as owner.
    for (int x = 0; x < 4; ++x)
    {
        AppendTile(expected, L, INVALID_UNIT_ID, TEAM_NOBODY, 0);
    }
    AppendTile(expected, H, INVALID_UNIT_ID, TEAM_ALLIES, 20);
    AppendTile(expected, G, 0, TEAM_NOBODY, 0);
    AppendTile(expected, G, INVALID_UNIT_ID, TEAM_NOBODY, 0);
    AppendTile(expected, L, INVALID_UNIT_ID, TEAM_NOBODY, 0);
    AppendTile(expected, L, INVALID_UNIT_ID, TEAM_NOBODY, 0);
    AppendTile(expected, G, INVALID_UNIT_ID, TEAM_NOBODY, 0);
    AppendTile(expected, G, 1, TEAM_NOBODY, 0);
    AppendTile(expected, H, INVALID_UNIT_ID, TEAM_AXIS, 20);
    for (int x = 0; x < 4; ++x)
    {
        AppendTile(expected, L, INVALID_UNIT_ID, TEAM_NOBODY, 0);
    }
    AppendInt(expected, 2); // units
    AppendNewUnit(expected, 0, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
    AppendNewUnit(expected, 1, UNIT_TYPE_FLAMETHROWER, TEAM_AXIS, 2, 2);
    // The next id equals the number of units placed, because ids 0 and 1 are taken.
    AppendInt(expected, 2); // next unit id
    AppendInt(expected, 1); // the turn of the allies is set up and about to start
    AppendInt(expected, 1); // turn
    AppendInt(expected, TEAM_ALLIES);

    EXPECT_EQ(expected, TestPaths::ReadWholeFile(output));
}

class MapCompilerErrorTest : public MapCompilerTest, public testing::WithParamInterface<BadMapFixture>
{
};

TEST_P(MapCompilerErrorTest, ReportsWhereAndWritesNothing)
{
    const BadMapFixture& bad = GetParam();
    std::string input = TestPaths::Fixture(std::string("maps/") + bad.mName + ".txt");
    std::string output = mFolder + "/out.map";
    std::string message;
    ASSERT_FALSE(CompileMap(input, output, message));
    // The message must begin with the input path, line and column, each followed by a colon, and
    // then a blank; find returning 0 means it is a prefix.
    std::string where = input + ":" + std::to_string(bad.mLine) + ":" + std::to_string(bad.mColumn) + ": ";
    EXPECT_EQ(0u, message.find(where)) << message;
    EXPECT_NE(std::string::npos, message.find(bad.mMessagePart)) << message;
    EXPECT_FALSE(std::filesystem::exists(output));

    // A map that was there before stays as it was.
    TestPaths::WriteWholeFile(output, "old map");
    // Running again over an existing file must fail without touching it.
    ASSERT_FALSE(CompileMap(input, output, message));
    EXPECT_EQ("old map", TestPaths::ReadWholeFile(output));
    // A single entry shows that no other file of any name is left beside the output.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(mFolder), std::filesystem::directory_iterator()));
}

INSTANTIATE_TEST_SUITE_P(BadMaps, MapCompilerErrorTest, testing::ValuesIn(BAD_MAP_FIXTURES),
                         [](const testing::TestParamInfo<BadMapFixture>& info) { return info.param.mName; });

TEST_F(MapCompilerTest, MissingInputAndUnwritableOutputFailCleanly)
{
    std::string message;
    std::string output = mFolder + "/out.map";
    // A missing input is reported as unreadable, and no output is created.
    EXPECT_FALSE(CompileMap(mFolder + "/no_such_map.txt", output, message));
    EXPECT_NE(std::string::npos, message.find("cannot be read")) << message;
    EXPECT_FALSE(std::filesystem::exists(output));

    // The parent folder does not exist, so the output cannot be opened for writing.
    std::string unwritable = mFolder + "/no_such_folder/out.map";
    EXPECT_FALSE(CompileMap(TestPaths::Fixture("maps/tiny.txt"), unwritable, message));
    EXPECT_NE(std::string::npos, message.find("cannot be written")) << message;
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}
