// The game starts only on tables whose every value lies in its column's
// range: a hand-edited file with a vision, a movement, a price, a gun range,
// a capacity or a marker at the ends of int made the rules, the computer
// opponent and the screens overflow. Such a file fails as a cut one does:
// no tables, one error line.
#include "game/game_tables.h"

#include "tables/tables_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace
{
    // One cell of a table: the table (1, 2 or 3), the stat and the two
    // indexes, as TablesText numbers them.
    struct Cell
    {
        const char* mColumn;
        int mTable;
        int mStat;
        int mFirst;
        int mSecond;
    };

    // A cell of every column, on a row other than the first where the
    // tables have more than one.
    const Cell COLUMNS[] = {
        {"Gun1MinRange", 1, GameTables::STAT1_GUN1_MIN_RANGE, 2, 0},
        {"Gun1MaxRange", 1, GameTables::STAT1_GUN1_MAX_RANGE, 2, 0},
        {"Gun2MinRange", 1, GameTables::STAT1_GUN2_MIN_RANGE, 9, 0},
        {"Gun2MaxRange", 1, GameTables::STAT1_GUN2_MAX_RANGE, 9, 0},
        {"Ammunition", 1, GameTables::STAT1_GUN1_AMMO, 13, 0},
        {"Movement", 1, GameTables::STAT1_MOVEMENT_RANGE, 1, 0},
        {"Capacity", 1, GameTables::STAT1_TRANSPORT_CAPACITY, 4, 0},
        {"Vision", 1, GameTables::STAT1_VISION_RANGE, 7, 0},
        {"Price", 1, GameTables::STAT1_COST, 14, 0},
        {"MarkerX", 1, GameTables::STAT1_HEALTH_MARKER_X, 3, 0},
        {"MarkerY", 1, GameTables::STAT1_HEALTH_MARKER_Y, 3, 0},
        {"Gun1Damage", 2, GameTables::STAT2_GUN1_DAMAGE, 1, 0},
        {"Gun2Damage", 2, GameTables::STAT2_GUN2_DAMAGE, 1, 5},
        {"Gun1Suppression", 2, GameTables::STAT2_GUN1_SUPPRESSION, 5, 0},
        {"Gun2Suppression", 2, GameTables::STAT2_GUN2_SUPPRESSION, 5, 3},
        {"Gun1Initiative", 2, GameTables::STAT2_GUN1_INITIATIVE, 7, 13},
        {"Gun2Initiative", 2, GameTables::STAT2_GUN2_INITIATIVE, 7, 6},
        {"Repair", 2, GameTables::STAT2_REPAIR, 4, 1},
        {"CanCarry", 2, GameTables::STAT2_CAN_CARRY, 12, 2},
        {"MovementCost", 3, GameTables::STAT3_MOVEMENT_COST, 1, 5},
        {"Defence", 3, GameTables::STAT3_DEFENSE, 0, 1},
        {"VisionModifier", 3, GameTables::STAT3_VISION_MODIFIER, 0, 2},
    };

    GameTables::Range RangeOf(const Cell& cell)
    {
        switch (cell.mTable)
        {
        case 1: return GameTables::GetRange(static_cast<GameTables::Stat1>(cell.mStat));
        case 2: return GameTables::GetRange(static_cast<GameTables::Stat2>(cell.mStat));
        default: return GameTables::GetRange(static_cast<GameTables::Stat3>(cell.mStat));
        }
    }

    // Tables of 0 everywhere (within every range) but the one cell.
    bool MakesTables(const Cell& cell, int value, std::string& printed)
    {
        const std::string path =
            TablesText::WriteScratch(std::string("tables_range_") + cell.mColumn,
                                     TablesText::Make([&](int table, int stat, int first, int second) {
                                         const bool here = table == cell.mTable && stat == cell.mStat &&
                                                           first == cell.mFirst && second == cell.mSecond;
                                         return here ? value : 0;
                                     }));
        testing::internal::CaptureStderr();
        const bool made = GameTables::CreateSingleton(path);
        printed = testing::internal::GetCapturedStderr();
        const bool singletonMade = GameTables::GetSingleton() != nullptr;
        GameTables::DestroySingleton();
        EXPECT_EQ(made, singletonMade);
        return made;
    }

    class ColumnRangeTest : public testing::TestWithParam<Cell>
    {
    };
}

TEST_P(ColumnRangeTest, TheEndsOfIntMakeNoTables)
{
    for (int value : {INT_MIN, INT_MAX})
    {
        std::string printed;
        EXPECT_FALSE(MakesTables(GetParam(), value, printed)) << value;
        EXPECT_NE(printed.find("hold " + std::to_string(value) + " in table " + std::to_string(GetParam().mTable) +
                               " stat " + std::to_string(GetParam().mStat)),
                  std::string::npos)
            << printed;
    }
}

TEST_P(ColumnRangeTest, TheRangeIsTakenWholeAndNothingBeyond)
{
    const GameTables::Range range = RangeOf(GetParam());
    std::string printed;
    EXPECT_TRUE(MakesTables(GetParam(), range.minimum, printed)) << range.minimum;
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(MakesTables(GetParam(), range.maximum, printed)) << range.maximum;
    EXPECT_FALSE(MakesTables(GetParam(), range.minimum - 1, printed)) << range.minimum - 1;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_FALSE(MakesTables(GetParam(), range.maximum + 1, printed)) << range.maximum + 1;
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnRangeTest, testing::ValuesIn(COLUMNS),
                         [](const testing::TestParamInfo<Cell>& info) { return info.param.mColumn; });

// The two columns that nothing reads take any number.
TEST(UnreadColumnTest, TakesAnyNumber)
{
    for (int stat : {GameTables::STAT2_UNUSED_7, GameTables::STAT2_UNUSED_9})
    {
        for (int value : {INT_MIN, INT_MAX})
        {
            std::string printed;
            EXPECT_TRUE(MakesTables(Cell{"Unused", 2, stat, 3, 4}, value, printed)) << stat << " " << value;
        }
    }
}
