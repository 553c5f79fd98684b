/*
 * Runs every bad map fixture through parsing and then CheckMapText, and expects a refusal at the
 * fixture's line and column whose message contains its text. A second test builds a small map for
 * each unit type on a lake tile and on a grass tile. That map must pass the checks exactly when
 * the tables give the type a positive movement cost on that terrain. The tables are loaded first
 * because the checks read movement costs from them.
 */
#include "mapc/map_checks.h"

#include "bad_map_fixtures.h"
#include "game/game_tables.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace
{
    class MapChecksTest : public testing::TestWithParam<BadMapFixture>
    {
    protected:
        void SetUp() override { ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt"))); }
        void TearDown() override { GameTables::DestroySingleton(); }
    };
}

TEST_P(MapChecksTest, FindsTheFaultWhereItStands)
{
    const BadMapFixture& bad = GetParam();
    std::string path = TestPaths::Fixture(std::string("maps/") + bad.mName + ".txt");
    MapText map;
    MapTextError error;
    // Short-circuit: when parsing fails the checks are skipped, so faults from either stage end up
    // in the same error.
    bool ok = map.Parse(TestPaths::ReadWholeFile(path), error) && CheckMapText(map, error);
    ASSERT_FALSE(ok);
    EXPECT_EQ(bad.mLine, error.mPosition.mLine) << error.mMessage;
    EXPECT_EQ(bad.mColumn, error.mPosition.mColumn) << error.mMessage;
    EXPECT_NE(std::string::npos, error.mMessage.find(bad.mMessagePart)) << error.mMessage;
}

// Each instance is named after its fixture's map file, matching what PrintTo shows.
INSTANTIATE_TEST_SUITE_P(BadMaps, MapChecksTest, testing::ValuesIn(BAD_MAP_FIXTURES),
                         [](const testing::TestParamInfo<BadMapFixture>& info) { return info.param.mName; });

TEST(MapChecksPlainTest, EveryUnitTypeStandsWhereItCanMoveAndNowhereElse)
{
    // This test has no fixture, so it loads and frees the tables itself.
    ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt")));
    // A lake tile and a grass tile side by side, each side's capital beside them.
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        for (int onLake = 0; onLake <= 1; ++onLake)
        {
            std::string unit = MapText::GetUnitCode(static_cast<UnitType>(type), TEAM_AXIS);
            // Both grids have five tiles per row. In row 1 tile 0 is the allied capital, tile 1
            // grass, tile 2 lake and tile 3 the axis capital. With onLake the unit code follows "
            // ...." and lands on tile 2; otherwise it follows " .." and lands on tile 1.
            std::string text = "terrain:\n~~~~~~~~~~\n Ha..~~Hx~~\n~~~~~~~~~~\nunits:\n..........\n " +
                               std::string(onLake ? "...." : "..") + unit + (onLake ? "...." : "......") +
                               "\n..........\n";
            MapText map;
            MapTextError error;
            ASSERT_TRUE(map.Parse(text, error)) << error.mMessage;
            TerrainType terrain = onLake ? TERRAIN_TYPE_LAKE : TERRAIN_TYPE_GRASS;
            // A positive cost means the type can enter that terrain, so it may stand there.
            bool canStand = GameTables::GetSingleton()->GetStat(GameTables::STAT3_MOVEMENT_COST,
                                                                static_cast<UnitType>(type), terrain) > 0;
            EXPECT_EQ(canStand, CheckMapText(map, error)) << unit << (onLake ? " on a lake" : " on grass");
        }
    }
    GameTables::DestroySingleton();
}
