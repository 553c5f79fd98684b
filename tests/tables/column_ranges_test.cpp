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
#include <ostream>
#include <string>
#include <vector>

namespace
{
    // One cell of a table: the table (1, 2 or 3), the stat and the two
    // indexes, as TablesText numbers them, and the range its column takes,
    // written out as docs/tables.md gives it.
    struct Cell
    {
        const char* mColumn;
        int mTable;
        int mStat;
        int mFirst;
        int mSecond;
        int mMinimum;
        int mMaximum;
    };

    void PrintTo(const Cell& cell, std::ostream* stream)
    {
        *stream << cell.mColumn;
    }

    // A cell of every column, on a row other than the first where the
    // tables have more than one.
    const Cell COLUMNS[] = {
        {"Gun1MinRange", 1, GameTables::STAT1_GUN1_MIN_RANGE, 2, 0, 0, 16},
        {"Gun1MaxRange", 1, GameTables::STAT1_GUN1_MAX_RANGE, 2, 0, 0, 16},
        {"Gun2MinRange", 1, GameTables::STAT1_GUN2_MIN_RANGE, 9, 0, 0, 16},
        {"Gun2MaxRange", 1, GameTables::STAT1_GUN2_MAX_RANGE, 9, 0, 0, 16},
        {"Ammunition", 1, GameTables::STAT1_GUN1_AMMO, 13, 0, -99, 99},
        {"Movement", 1, GameTables::STAT1_MOVEMENT_RANGE, 1, 0, 0, 256},
        {"Capacity", 1, GameTables::STAT1_TRANSPORT_CAPACITY, 4, 0, 0, 8},
        {"Vision", 1, GameTables::STAT1_VISION_RANGE, 7, 0, 0, 16},
        {"Price", 1, GameTables::STAT1_COST, 14, 0, 0, 50000},
        {"MarkerX", 1, GameTables::STAT1_HEALTH_MARKER_X, 3, 0, -200, 200},
        {"MarkerY", 1, GameTables::STAT1_HEALTH_MARKER_Y, 3, 0, -200, 200},
        {"Gun1Damage", 2, GameTables::STAT2_GUN1_DAMAGE, 1, 0, 0, 1000},
        {"Gun2Damage", 2, GameTables::STAT2_GUN2_DAMAGE, 1, 5, 0, 1000},
        {"Gun1Suppression", 2, GameTables::STAT2_GUN1_SUPPRESSION, 5, 0, 0, 100},
        {"Gun2Suppression", 2, GameTables::STAT2_GUN2_SUPPRESSION, 5, 3, 0, 100},
        {"Gun1Initiative", 2, GameTables::STAT2_GUN1_INITIATIVE, 7, 13, 0, 100},
        {"Gun2Initiative", 2, GameTables::STAT2_GUN2_INITIATIVE, 7, 6, 0, 100},
        {"Repair", 2, GameTables::STAT2_REPAIR, 4, 1, 0, 10},
        {"CanCarry", 2, GameTables::STAT2_CAN_CARRY, 12, 2, 0, 1},
        {"MovementCost", 3, GameTables::STAT3_MOVEMENT_COST, 1, 5, 0, 99},
        {"Defence", 3, GameTables::STAT3_DEFENSE, 0, 1, 0, 100},
        {"VisionModifier", 3, GameTables::STAT3_VISION_MODIFIER, 0, 2, -16, 16},
    };

    // A value for one cell.
    struct CellValue
    {
        Cell mCell;
        int mValue;
    };

    // Tables of 0 everywhere (within every range) but the cells given.
    bool MakesTables(const std::vector<CellValue>& values, std::string& printed)
    {
        std::string name = "tables_range";
        for (const CellValue& value : values)
            name += std::string("_") + value.mCell.mColumn;
        const std::string path =
            TablesText::WriteScratch(name, TablesText::Make([&](int table, int stat, int first, int second) {
                for (const CellValue& value : values)
                {
                    const Cell& cell = value.mCell;
                    if (table == cell.mTable && stat == cell.mStat && first == cell.mFirst && second == cell.mSecond)
                        return value.mValue;
                }
                return 0;
            }));
        testing::internal::CaptureStderr();
        const bool made = GameTables::CreateSingleton(path);
        printed = testing::internal::GetCapturedStderr();
        const bool singletonMade = GameTables::GetSingleton() != nullptr;
        GameTables::DestroySingleton();
        EXPECT_EQ(made, singletonMade);
        return made;
    }

    bool MakesTables(const Cell& cell, int value, std::string& printed)
    {
        return MakesTables(std::vector<CellValue>{{cell, value}}, printed);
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
    const Cell& cell = GetParam();
    std::string printed;
    EXPECT_TRUE(MakesTables(cell, cell.mMinimum, printed)) << cell.mMinimum;
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(MakesTables(cell, cell.mMaximum, printed)) << cell.mMaximum;
    EXPECT_FALSE(MakesTables(cell, cell.mMinimum - 1, printed)) << cell.mMinimum - 1;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_FALSE(MakesTables(cell, cell.mMaximum + 1, printed)) << cell.mMaximum + 1;
}

// Whoever edited the file must find the value: the error line names the
// token and the line that hold it, as it does for a file that cannot be
// read (docs/tables.md).
TEST(ColumnRangeErrorTest, NamesTheTokenAndTheLineOfTheValue)
{
    // The tables text lays table 1's header on line 1 and a row per unit
    // type below it; each stat of tables 2 and 3 follows after an empty line
    // and a header line.
    const struct
    {
        Cell mCell;
        int mValue;
        const char* mWhere;
    } cases[] = {
        {{"Price", 1, GameTables::STAT1_COST, 14, 0, 0, 50000},
         50001,
         "hold 50001 in table 1 stat 8 for type 14 at token 189 (line 16), beyond 0..50000"},
        {{"Repair", 2, GameTables::STAT2_REPAIR, 4, 1, 0, 10},
         -1,
         "hold -1 in table 2 stat 6 for type 4 against type 1 at token 1810 (line 125), beyond 0..10"},
        {{"VisionModifier", 3, GameTables::STAT3_VISION_MODIFIER, 0, 2, -16, 16},
         17,
         "hold 17 in table 3 stat 2 for type 0 on terrain 2 at token 3184 (line 223), beyond -16..16"},
    };
    for (const auto& c : cases)
    {
        std::string printed;
        EXPECT_FALSE(MakesTables(c.mCell, c.mValue, printed)) << c.mCell.mColumn;
        const std::string line = std::string("/tables.txt\" ") + c.mWhere + ".\n";
        EXPECT_EQ(printed.rfind("Error: the unit tables \"", 0), 0u) << printed;
        ASSERT_GE(printed.size(), line.size()) << printed;
        EXPECT_EQ(printed.substr(printed.size() - line.size()), line);
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    }
}

// A file with several values beyond their ranges names the first one the
// reader meets, in the order of the file, whichever table the others are in.
TEST(ColumnRangeErrorTest, NamesTheFirstOfTwoValuesBeyondTheirRanges)
{
    const CellValue price{{"Price", 1, GameTables::STAT1_COST, 14, 0, 0, 50000}, 50001};
    const CellValue repair{{"Repair", 2, GameTables::STAT2_REPAIR, 4, 1, 0, 10}, -1};
    const CellValue visionModifier{{"VisionModifier", 3, GameTables::STAT3_VISION_MODIFIER, 0, 2, -16, 16}, 17};
    const CellValue gunRange{{"Gun1MaxRange", 1, GameTables::STAT1_GUN1_MAX_RANGE, 2, 0, 0, 16}, 17};
    const struct
    {
        const char* mName;
        std::vector<CellValue> mValues;
        const char* mWhere;
    } cases[] = {
        {"tables 1 and 2", {price, repair},
         "hold 50001 in table 1 stat 8 for type 14 at token 189 (line 16), beyond 0..50000"},
        {"tables 2 and 3", {repair, visionModifier},
         "hold -1 in table 2 stat 6 for type 4 against type 1 at token 1810 (line 125), beyond 0..10"},
        // The value listed first stands in the file's later row.
        {"two rows of table 1", {price, gunRange},
         "hold 17 in table 1 stat 1 for type 2 at token 38 (line 4), beyond 0..16"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        std::string printed;
        EXPECT_FALSE(MakesTables(c.mValues, printed));
        const std::string line = std::string("/tables.txt\" ") + c.mWhere + ".\n";
        EXPECT_EQ(printed.rfind("Error: the unit tables \"", 0), 0u) << printed;
        ASSERT_GE(printed.size(), line.size()) << printed;
        EXPECT_EQ(printed.substr(printed.size() - line.size()), line);
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    }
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
            EXPECT_TRUE(MakesTables(Cell{"Unused", 2, stat, 3, 4, INT_MIN, INT_MAX}, value, printed)) << stat << " " << value;
        }
    }
}
