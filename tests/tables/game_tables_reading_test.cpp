/*
 * Tests how GameTables reads its text file: each value lands in its place by the position of its
 * token alone, labels are skipped, and any white space separates tokens. A missing, empty, cut or
 * damaged file gives a load result, one error line naming the token and the line, and 0 wherever
 * nothing was read. Files come from TablesText generators written to scratch folders, or from
 * fixtures, and are loaded with stderr captured. Further tests cover reloading, the singleton's
 * rules and assertions on indexes outside the tables.
 */
#include "game/game_tables.h"

#include "support/test_paths.h"
#include "tables/tables_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <regex>
#include <string>

namespace
{
    // Every cell 1: within every column's range, and unlike the 0 an unread cell keeps, so read
    // and unread cells can be told apart.
    int AllOnes(int, int, int, int)
    {
        return 1;
    }

    // Loads the file and gives the tables with what they printed.
    std::unique_ptr<GameTables> Load(const std::string& path, std::string& printed)
    {
        // Captured around the constructor, since the constructor itself reads the file and prints
        // any error.
        testing::internal::CaptureStderr();
        std::unique_ptr<GameTables> tables(new GameTables(path));
        printed = testing::internal::GetCapturedStderr();
        return tables;
    }

    // Counts newlines only, so a message without a final newline counts one short; every error
    // line is expected to end with one.
    int LineCount(const std::string& text)
    {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    // Walks every cell of all three tables with the indexes the generator was given: table 1 takes
    // the type and 0, table 2 the type and a target type, table 3 the type and a terrain. An
    // ASSERT ends the walk at the first wrong cell rather than flooding the log.
    void ExpectEveryValue(const GameTables& tables, const TablesText::ValueFunction& expected)
    {
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            const UnitType unit = static_cast<UnitType>(type);
            for (int stat = 0; stat < GameTables::STAT1_COUNT; ++stat)
            {
                ASSERT_EQ(tables.GetStat(static_cast<GameTables::Stat1>(stat), unit),
                          expected(1, stat, type, 0))
                    << "table 1 stat " << stat << " type " << type;
            }
            for (int stat = 0; stat < GameTables::STAT2_COUNT; ++stat)
            {
                for (int target = 0; target < UNIT_TYPE_COUNT; ++target)
                {
                    ASSERT_EQ(tables.GetStat(static_cast<GameTables::Stat2>(stat), unit,
                                             static_cast<UnitType>(target)),
                              expected(2, stat, type, target))
                        << "table 2 stat " << stat << " type " << type << " target " << target;
                }
            }
            for (int stat = 0; stat < GameTables::STAT3_COUNT; ++stat)
            {
                for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
                {
                    ASSERT_EQ(tables.GetStat(static_cast<GameTables::Stat3>(stat), unit,
                                             static_cast<TerrainType>(terrain)),
                              expected(3, stat, type, terrain))
                        << "table 3 stat " << stat << " type " << type << " terrain " << terrain;
                }
            }
        }
    }

    // What every cell holds when nothing was read.
    int Zero(int, int, int, int)
    {
        return 0;
    }
}

// The expected values come from the same generator that wrote the file, so a value read into the
// wrong cell shows up wherever the generator's values differ.
TEST(GameTablesReading, EveryValueLandsInItsOwnPlace)
{
    const std::string path = TablesText::WriteScratch(
        "tables_positions", TablesText::Make(TablesText::PositionCode));
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    EXPECT_EQ(tables->GetLoadResult(), GameTables::LOAD_COMPLETE);
    EXPECT_EQ(printed, "");
    ExpectEveryValue(*tables, TablesText::PositionCode);
}

TEST(GameTablesReading, LabelsAreSkippedWhateverTheySay)
{
    // Renaming a row, or naming it like a number, changes nothing: only the
    // position of a token matters.
    const std::string path = TablesText::WriteScratch(
        "tables_labels", TablesText::Make(AllOnes, [](int type, const std::string& usual) {
            // Artillery gets a word other than its usual label and Bomber a label that reads as a
            // number; a reader that took "-42" as a value would shift every later token by one
            // place.
            if (type == UNIT_TYPE_ARTILLERY)
            {
                return std::string("Howitzer");
            }
            return type == UNIT_TYPE_BOMBER ? std::string("-42") : usual;
        }));
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    EXPECT_EQ(tables->GetLoadResult(), GameTables::LOAD_COMPLETE);
    // Artillery's price is checked by name first, since its row follows the renamed label
    // directly.
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_COST, UNIT_TYPE_ARTILLERY), 1);
    ExpectEveryValue(*tables, AllOnes);
}

TEST(GameTablesReading, AnyWhiteSpaceSeparatesAndNothingAfterTheTablesIsRead)
{
    std::string text = TablesText::Make(TablesText::PositionCode);
    // Tabs for spaces, then each line end replaced below, must move no value.
    std::replace(text.begin(), text.end(), ' ', '\t');
    size_t line = 0;
    while ((line = text.find('\n', line)) != std::string::npos)
    {
        // The newline is replaced by four characters and the search resumes past them, so the
        // inserted newlines are not found again: "a\nb" becomes "a \r\n\nb", and the search goes
        // on at "b".
        text.replace(line, 1, " \r\n\n");
        line += 4;
    }
    // Words with a number among them after the last table: the reader has every value by then and
    // must stop rather than report them.
    text += "Trailing words 12 and more\n";
    const std::string path = TablesText::WriteScratch("tables_white_space", text);
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    EXPECT_EQ(tables->GetLoadResult(), GameTables::LOAD_COMPLETE);
    EXPECT_EQ(printed, "");
    ExpectEveryValue(*tables, TablesText::PositionCode);
}

TEST(GameTablesReading, MissingFileLeavesEveryValueZeroAndSaysSo)
{
    // A fixture path that is expected not to exist.
    const std::string path = TestPaths::Fixture("tables/no_such_file.txt");
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    // Unlike a damaged file, a missing one has its own result, and its one error line names the
    // path.
    EXPECT_EQ(tables->GetLoadResult(), GameTables::LOAD_NO_FILE);
    EXPECT_EQ(LineCount(printed), 1);
    EXPECT_NE(printed.find(path), std::string::npos) << printed;
    ExpectEveryValue(*tables, Zero);
}

TEST(GameTablesReading, EmptyFileReportsWhereItEnds)
{
    const std::string path = TestPaths::Fixture("tables/empty.txt");
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    EXPECT_EQ(tables->GetLoadResult(), GameTables::LOAD_INCOMPLETE);
    EXPECT_EQ(printed, "Error: the unit tables \"" + path + "\" end after token 0 of 3375 (line 1).\n");
    ExpectEveryValue(*tables, Zero);
}

// Files that stop being readable part-way keep what came before and leave
// the rest 0, with one error line naming the file and the spot.
struct DamagedFileCase
{
    // The file name under tests/fixtures/tables; its part before the first dot also names the test
    // instance.
    const char* fixture;
    const char* where;        // the part of the warning that says where and why
    int firstZeroType;        // table 1 values of earlier types are read ...
    int firstZeroStat;        // ... and of this type before this stat
};

// Lets gtest print a case by its fixture name instead of its bytes.
void PrintTo(const DamagedFileCase& c, std::ostream* out)
{
    *out << c.fixture;
}

// Each case checks the load result, the exact error line, and which table 1 values survived.
class GameTablesDamagedFile : public testing::TestWithParam<DamagedFileCase>
{
};

TEST_P(GameTablesDamagedFile, KeepsWhatCameBeforeAndReportsWhere)
{
    const DamagedFileCase& c = GetParam();
    const std::string path = TestPaths::Fixture(std::string("tables/") + c.fixture);
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    EXPECT_EQ(tables->GetLoadResult(), GameTables::LOAD_INCOMPLETE);
    EXPECT_EQ(printed, "Error: the unit tables \"" + path + "\" " + c.where + ".\n");
    ASSERT_EQ(LineCount(printed), 1);

    // The table-1 fixtures hold type * 100 + stat, except where they break.
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        for (int stat = 0; stat < GameTables::STAT1_COUNT; ++stat)
        {
            // For truncated.txt (type 2, stat 4): types 0 and 1 are read whole, type 2 keeps stats
            // 0 to 3, and everything from type 2's stat 4 on is 0.
            const bool read = type < c.firstZeroType || (type == c.firstZeroType && stat < c.firstZeroStat);
            EXPECT_EQ(tables->GetStat(static_cast<GameTables::Stat1>(stat), static_cast<UnitType>(type)),
                      read ? type * 100 + stat : 0)
                << "type " << type << " stat " << stat;
        }
    }
    // Tables 2 and 3 follow table 1 in the file, so a file broken inside table 1 leaves them
    // unread.
    EXPECT_EQ(tables->GetStat(GameTables::STAT2_GUN1_DAMAGE, UNIT_TYPE_INFANTRY, UNIT_TYPE_INFANTRY), 0);
    EXPECT_EQ(tables->GetStat(GameTables::STAT3_MOVEMENT_COST, UNIT_TYPE_INFANTRY, TERRAIN_TYPE_GRASS), 0);
}

// Tokens count from 1 across the file: the header holds tokens 1 to 11 and each row a label and 11
// numbers, so Artillery's label is token 36 and its fourth number token 40; in two_word_label.txt,
// stat 0 as firstZeroStat means no value of type 12's row is read.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, GameTablesDamagedFile,
    testing::Values(
        // Cut in the middle of the Artillery row, after its fourth number.
        DamagedFileCase{"truncated.txt", "end after token 40 of 3375 (line 4)", 2, 4},
        // "Trans. Ship" as two words: "Ship" stands where stat 0 belongs.
        DamagedFileCase{"two_word_label.txt",
                        "hold \"Ship\" at token 157 (line 14), where a number belongs", 12, 0}),
    [](const testing::TestParamInfo<DamagedFileCase>& info) {
        // For example truncated.txt becomes the instance name truncated.
        std::string name = info.param.fixture;
        return name.substr(0, name.find('.'));
    });

TEST(GameTablesReading, WordWhereNumberBelongsStopsTheReading)
{
    const std::string path = TestPaths::Fixture("tables/word_for_number.txt");
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    EXPECT_EQ(tables->GetLoadResult(), GameTables::LOAD_INCOMPLETE);
    EXPECT_EQ(printed, "Error: the unit tables \"" + path +
                           "\" hold \"eight\" at token 30 (line 3), where a number belongs.\n");
    // Infantry's row, read before the word, is kept whole; Tank's label is token 24, so the word
    // at token 30 stands at its sixth number, and Tank's values before it stay while those from
    // the word on are 0.
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_COST, UNIT_TYPE_INFANTRY), 1000);
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_HEALTH_MARKER_Y, UNIT_TYPE_INFANTRY), -36);
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_GUN1_AMMO, UNIT_TYPE_TANK), 0);
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_GUN2_MAX_RANGE, UNIT_TYPE_TANK), 1);
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_MOVEMENT_RANGE, UNIT_TYPE_TANK), 0);
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_COST, UNIT_TYPE_TANK), 0);
}

// Infantry's numbers are tokens 13 to 23, so "1000abc" is token 21, its ninth number (stat 8, the
// price), and "abc" counts as token 22 (stat 9, the marker X that stays 0).
TEST(GameTablesReading, NumberRunsOnlyToItsLastDigit)
{
    // "1000abc" reads as the price 1000; "abc" is then where the next number
    // belongs.
    const std::string path = TestPaths::Fixture("tables/number_glued_to_word.txt");
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    EXPECT_EQ(printed, "Error: the unit tables \"" + path +
                           "\" hold \"abc\" at token 22 (line 2), where a number belongs.\n");
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_COST, UNIT_TYPE_INFANTRY), 1000);
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_HEALTH_MARKER_X, UNIT_TYPE_INFANTRY), 0);
}

TEST(GameTablesReading, SignedNumbersReadUpToTheLimitsOf32Bits)
{
    const std::string path = TestPaths::Fixture("tables/number_out_of_range.txt");
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    // Token 16 is Infantry's fourth number; the three before it are read, 7 and the two ends of a
    // 32-bit int, and the fourth stays 0.
    EXPECT_EQ(printed, "Error: the unit tables \"" + path + "\" hold a number out of range at token 16 (line 2).\n");
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_GUN1_MIN_RANGE, UNIT_TYPE_INFANTRY), 7);
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_GUN1_MAX_RANGE, UNIT_TYPE_INFANTRY), INT32_MIN);
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_GUN2_MIN_RANGE, UNIT_TYPE_INFANTRY), INT32_MAX);
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_GUN2_MAX_RANGE, UNIT_TYPE_INFANTRY), 0);
}

TEST(GameTablesReading, OverlongWordIsShownShortenedOnOneLine)
{
    // Far longer than any label, to show that the error line cuts the word rather than printing
    // all of it.
    const std::string junk(5000, 'x');
    const std::string path = TablesText::WriteScratch(
        "tables_overlong", "H H H H H H H H H H H\nInfantry 1 " + junk + "\n");
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    EXPECT_EQ(LineCount(printed), 1);
    // The header is tokens 1 to 11, "Infantry" token 12 and "1" token 13, so the junk is token 14,
    // shown as its first 24 characters and three dots.
    EXPECT_NE(printed.find("\"" + std::string(24, 'x') + "...\" at token 14 (line 2)"), std::string::npos)
        << printed;
    // The value before the junk is still read into stat 0.
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_GUN1_MIN_RANGE, UNIT_TYPE_INFANTRY), 1);
}

TEST(GameTablesReading, ReloadStartsAgainFromZero)
{
    const std::string path = TablesText::WriteScratch("tables_reload", TablesText::Make(AllOnes));
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);
    ASSERT_EQ(tables->GetLoadResult(), GameTables::LOAD_COMPLETE);

    // The same file, now ending after the Infantry row of table 1.
    TestPaths::WriteWholeFile(path, "H H H H H H H H H H H\nInfantry 2 2 2 2 2 2 2 2 2 2 2\n");
    testing::internal::CaptureStderr();
    // stderr is captured only to keep the expected error line out of the log.
    EXPECT_EQ(tables->Reload(), GameTables::LOAD_INCOMPLETE);
    testing::internal::GetCapturedStderr();

    // The cells the shorter file does not reach go back to 0, not to the 1s of the first load.
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_COST, UNIT_TYPE_INFANTRY), 2);
    EXPECT_EQ(tables->GetStat(GameTables::STAT1_COST, UNIT_TYPE_TANK), 0);
    EXPECT_EQ(tables->GetStat(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_TRUCK, UNIT_TYPE_INFANTRY), 0);
    EXPECT_EQ(tables->GetStat(GameTables::STAT3_DEFENSE, UNIT_TYPE_BOMBER, TERRAIN_TYPE_BRIDGE), 0);
}

class GameTablesSingleton : public testing::Test
{
protected:
    // Runs even after a failed ASSERT, so no test leaves a singleton to the next.
    void TearDown() override
    {
        GameTables::DestroySingleton();
    }
};

TEST_F(GameTablesSingleton, IsMadeOnceAndDestroyed)
{
    // Each test begins with no singleton, which the TearDown keeps so.
    EXPECT_EQ(GameTables::GetSingleton(), nullptr);
    const std::string first = TablesText::WriteScratch("tables_singleton_1", TablesText::Make(AllOnes));
    const std::string second = TablesText::WriteScratch(
        "tables_singleton_2", TablesText::Make(TablesText::PositionCode));

    ASSERT_TRUE(GameTables::CreateSingleton(first));
    GameTables* made = GameTables::GetSingleton();
    ASSERT_NE(made, nullptr);
    // A second create while one exists gives true yet keeps the first tables, unreloaded, at the
    // same address.
    EXPECT_TRUE(GameTables::CreateSingleton(second));
    EXPECT_EQ(GameTables::GetSingleton(), made);
    EXPECT_EQ(made->GetStat(GameTables::STAT1_COST, UNIT_TYPE_BOMBER), 1);

    GameTables::DestroySingleton();
    EXPECT_EQ(GameTables::GetSingleton(), nullptr);
}

TEST_F(GameTablesSingleton, WithoutTheFileNothingIsMade)
{
    testing::internal::CaptureStderr();
    // Unlike the constructor, which keeps zeroed tables on a missing file, CreateSingleton makes
    // none and gives false.
    EXPECT_FALSE(GameTables::CreateSingleton(TestPaths::Fixture("tables/no_such_file.txt")));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GameTables::GetSingleton(), nullptr);
    EXPECT_EQ(LineCount(printed), 1);
}

// A match on a cut or damaged file would play with the lost values 0: units
// that cannot move or fight. Such a file is as fatal as a missing one, and
// whatever the damage, its one error line tells the editor where to look.
TEST_F(GameTablesSingleton, DamagedFileMakesNoTables)
{
    // A whole file whose only fault is Fighter's vision 17, one past the range 0..16 the column
    // tests give it.
    const std::string beyondRange = TablesText::WriteScratch(
        "tables_singleton_beyond_range", TablesText::Make([](int table, int stat, int first, int) {
            return table == 1 && stat == GameTables::STAT1_VISION_RANGE && first == UNIT_TYPE_FIGHTER ? 17 : 1;
        }));
    // Whatever the fault, the one line names the file in quotes, a token number and a line number,
    // and ends with a period and a newline.
    const std::regex namesTheSpot(R"(Error: the unit tables "[^"]*" .*token [0-9]+.* \(line [0-9]+\).*\.\n)");
    for (const std::string& path :
         {TestPaths::Fixture("tables/truncated.txt"), TestPaths::Fixture("tables/two_word_label.txt"),
          TestPaths::Fixture("tables/word_for_number.txt"), TestPaths::Fixture("tables/number_glued_to_word.txt"),
          TestPaths::Fixture("tables/number_out_of_range.txt"), TestPaths::Fixture("tables/empty.txt"), beyondRange})
    {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(GameTables::CreateSingleton(path)) << path;
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(GameTables::GetSingleton(), nullptr) << path;
        EXPECT_EQ(LineCount(printed), 1) << path;
        EXPECT_TRUE(std::regex_match(printed, namesTheSpot)) << printed;
    }
    // The same file whole makes them.
    const std::string path = TablesText::WriteScratch("tables_singleton_whole", TablesText::Make(AllOnes));
    // The singleton made here is left to the fixture's TearDown to destroy.
    EXPECT_TRUE(GameTables::CreateSingleton(path));
    EXPECT_NE(GameTables::GetSingleton(), nullptr);
}

TEST(GameTablesDeathTest, IndexesOutsideTheTablesAreProgrammingErrors)
{
    // A whole file, so only the bad indexes can make these calls die.
    const std::string path = TablesText::WriteScratch("tables_death", TablesText::Make(AllOnes));
    std::string printed;
    std::unique_ptr<GameTables> tables = Load(path, printed);

    // STAT1_COUNT, UNIT_TYPE_COUNT and TERRAIN_TYPE_COUNT are each one past the last index, and -1
    // lies below the first; each call must end the process with the assertion text on stderr.
    EXPECT_DEATH(tables->GetStat(GameTables::STAT1_COUNT, UNIT_TYPE_TANK), "failed assertion");
    EXPECT_DEATH(tables->GetStat(GameTables::STAT1_COST, UNIT_TYPE_COUNT), "failed assertion");
    EXPECT_DEATH(tables->GetStat(GameTables::STAT2_REPAIR, UNIT_TYPE_TRUCK, static_cast<UnitType>(-1)),
                 "failed assertion");
    EXPECT_DEATH(tables->GetStat(GameTables::STAT3_DEFENSE, UNIT_TYPE_TANK, TERRAIN_TYPE_COUNT),
                 "failed assertion");
}
