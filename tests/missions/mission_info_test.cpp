/*
 * Tests for MissionInfo: reading a mission's key=value text file, writing and reading its binary
 * form, ordering missions and copying them. Text tests write their content into a scratch file
 * with WriteMis and read it back through ReadMis, where a null result means the reader refused the
 * file. Binary tests build their expected records from Int and Str, which lay numbers and texts
 * out byte by byte, and pass bytes through SaveToBytes and LoadFromBytes. The KeyCases table lists
 * one row per key, and both the defaults test and the one-key-at-a-time test run over every row.
 */
#include "game/mission_info.h"

#include "data_stream/file_data_stream.h"
#include "data_stream/memory_data_stream.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

namespace
{
    // The description a mission gets when its file sets none. The empty file, the missing file,
    // the one-key files and the exact bytes of a save all expect it.
    const char* const DEFAULT_DESCRIPTION = "Destroy all enemy units, or capture their capital city.";

    // Gives the count, a colon and the unlocks joined by bars. "A,B" read as two unlocks becomes
    // "2:A|B" and no unlocks give "0:". The count is kept so that empty unlocks still show, as
    // ",Verdun" would give "2:|Verdun".
    std::string JoinUnlocks(const MissionInfo& mission)
    {
        std::string joined = std::to_string(mission.GetUnlocksCount()) + ":";
        for (int i = 0; i < mission.GetUnlocksCount(); ++i)
            joined += (i > 0 ? "|" : "") + mission.GetUnlock(i);
        return joined;
    }

    // Every field, so that two descriptions can be compared whole.
    std::string Describe(const MissionInfo& m)
    {
        // Fields are joined by slashes in a fixed order, and slashes inside texts are left as they
        // are. WholeFixture's expected string lists the fields in this same order.
        return std::to_string(m.GetType()) + "/" + std::to_string(m.GetMissionNumber()) + "/" + m.GetName() + "/" +
               m.GetDescription() + "/" + m.GetMapFileName() + "/" + m.GetScriptFileName() + "/" +
               m.GetTutorialFileName() + "/" + std::to_string(m.GetTurnLimit()) + "/" +
               std::to_string(m.GetFogOfWar()) + "/" + std::to_string(m.GetStartingMoney(TEAM_ALLIES)) + "/" +
               std::to_string(m.GetStartingMoney(TEAM_AXIS)) + "/" + std::to_string(m.GetTurnsForMaxSpeedStars()) +
               "/" + std::to_string(m.GetRatioForMaxTechniqueStars()) + "/" +
               std::to_string(m.GetStartsUnlocked()) + "/" + JoinUnlocks(m) + "/" + std::to_string(m.GetFlagX()) +
               "/" + std::to_string(m.GetFlagY()) + "/" + m.GetStory() + "/" + m.GetMusicFilename();
    }

    std::string WriteMis(const std::string& content)
    {
        const std::string path = TestPaths::MakeScratchFolder("mission") + "/test.mis";
        TestPaths::WriteWholeFile(path, content);
        return path;
    }

    std::unique_ptr<MissionInfo> ReadMis(const std::string& content)
    {
        // The unique_ptr takes ownership of what LoadFromMisFile returns. Null means the file was
        // refused, which is what the range tests below check for.
        return std::unique_ptr<MissionInfo>(MissionInfo::LoadFromMisFile(WriteMis(content)));
    }

    // A stream that went bad while saving counts as a failure of the calling test, but its bytes
    // are still returned.
    std::string SaveToBytes(MissionInfo& mission)
    {
        MemoryDataStream stream;
        mission.Save(stream);
        EXPECT_TRUE(stream.IsGood());
        return stream.GetBytes();
    }

    // Null when Load refuses the bytes, as the truncation and damaged-value tests expect.
    std::unique_ptr<MissionInfo> LoadFromBytes(const std::string& bytes)
    {
        MemoryDataStream stream(bytes);
        return std::unique_ptr<MissionInfo>(MissionInfo::Load(stream));
    }

    // Four bytes, most significant first, matching the layout ExactBytes checks: Int(258) gives
    // 0,0,1,2. Negative numbers are passed as their bit pattern, so -2 is Int(0xFFFFFFFE).
    std::string Int(uint32_t value)
    {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    }

    std::string Str(const std::string& text)
    {
        // A text as the binary form holds it: its length as four bytes, then its bytes with no
        // terminator. Str("ab") is 0,0,0,2,'a','b', and Str("") is four zero bytes.
        return Int(static_cast<uint32_t>(text.size())) + text;
    }

    // One .mis key. It holds the getter that shows its field as text and the text that field has
    // when the file leaves the key out. It also holds the value to write after "key=" and the text
    // the getter gives back after reading it.
    struct KeyCase
    {
        const char* key;
        std::function<std::string(const MissionInfo&)> field;
        std::string defaultValue;
        std::string written;
        std::string read;
    };

    std::string AsText(int value) { return std::to_string(value); }

    const std::vector<KeyCase>& KeyCases()
    {
        // Rows whose written and read texts differ show how the reader changes a value. Type names
        // become numbers, and a backslash-n in the description becomes a line break. A fog of 5
        // and starts_unlocked of 2 both read as 1, and "A,B" becomes two unlocks. The name keeps
        // its surrounding spaces.
        static const std::vector<KeyCase> cases = {
            {"type", [](const MissionInfo& m) { return AsText(m.GetType()); }, "1", "tutorial", "2"},
            {"mission_number", [](const MissionInfo& m) { return AsText(m.GetMissionNumber()); }, "0", "12", "12"},
            {"name", [](const MissionInfo& m) { return m.GetName(); }, "", " The Front ", " The Front "},
            {"description", [](const MissionInfo& m) { return m.GetDescription(); }, DEFAULT_DESCRIPTION,
             "Win.\\nQuickly.", "Win.\nQuickly."},
            {"map", [](const MissionInfo& m) { return m.GetMapFileName(); }, "", "data/a.map", "data/a.map"},
            {"script", [](const MissionInfo& m) { return m.GetScriptFileName(); }, "", "a.script", "a.script"},
            {"tutorial", [](const MissionInfo& m) { return m.GetTutorialFileName(); }, "", "t.txt", "t.txt"},
            {"turn_limit", [](const MissionInfo& m) { return AsText(m.GetTurnLimit()); }, "0", "20", "20"},
            {"fog_of_war", [](const MissionInfo& m) { return AsText(m.GetFogOfWar()); }, "0", "5", "1"},
            {"starting_money_allies", [](const MissionInfo& m) { return AsText(m.GetStartingMoney(TEAM_ALLIES)); },
             "0", "3000", "3000"},
            {"starting_money_axis", [](const MissionInfo& m) { return AsText(m.GetStartingMoney(TEAM_AXIS)); },
             "0", "2500", "2500"},
            {"turns_for_max_speed_stars", [](const MissionInfo& m) { return AsText(m.GetTurnsForMaxSpeedStars()); },
             "0", "15", "15"},
            {"ratio_for_max_technique_stars",
             [](const MissionInfo& m) { return AsText(m.GetRatioForMaxTechniqueStars()); }, "0", "300", "300"},
            {"starts_unlocked", [](const MissionInfo& m) { return AsText(m.GetStartsUnlocked()); }, "0", "2", "1"},
            {"flag_x", [](const MissionInfo& m) { return AsText(m.GetFlagX()); }, "0", "640", "640"},
            {"flag_y", [](const MissionInfo& m) { return AsText(m.GetFlagY()); }, "0", "480", "480"},
            {"story", [](const MissionInfo& m) { return m.GetStory(); }, "", "ending", "ending"},
            {"music", [](const MissionInfo& m) { return m.GetMusicFilename(); }, "british.mp3", "war.mp3",
             "war.mp3"},
            {"unlocks", [](const MissionInfo& m) { return JoinUnlocks(m); }, "0:", "A,B", "2:A|B"},
        };
        return cases;
    }
}

TEST(MissionFileTest, EveryKeyHasItsDefault)
{
    // An empty file still loads, and every field has its default. The default music constant is
    // pinned to the same name the table lists.
    const std::unique_ptr<MissionInfo> mission = ReadMis("");
    ASSERT_NE(mission, nullptr);
    for (const KeyCase& c : KeyCases())
        EXPECT_EQ(c.field(*mission), c.defaultValue) << c.key;
    EXPECT_STREQ(DEFAULT_MUSIC, "british.mp3");
}

TEST(MissionFileTest, EachKeySetsOnlyItsOwnField)
{
    // Each key is written alone in its own file. Any other field that moved shows in the message,
    // named together with the key that moved it.
    for (const KeyCase& key : KeyCases())
    {
        const std::unique_ptr<MissionInfo> mission = ReadMis(std::string(key.key) + "=" + key.written + "\n");
        ASSERT_NE(mission, nullptr) << key.key;
        for (const KeyCase& other : KeyCases())
        {
            // Rows are told apart by address, which works because both loops walk the same static
            // vector.
            const std::string& expected = &other == &key ? key.read : other.defaultValue;
            EXPECT_EQ(other.field(*mission), expected) << "file sets " << key.key << ", field " << other.key;
        }
    }
}

TEST(MissionFileTest, Type)
{
    // Only the exact lower-case words name a type, as 0, 1 or 2. A change of case, a surrounding
    // space, a digit or an empty value all read as 1, the same as the default.
    const std::pair<const char*, int> cases[] = {
        {"campaign", 0}, {"versus", 1}, {"tutorial", 2}, {"Campaign", 1}, {" campaign", 1},
        {"campaign ", 1}, {"", 1},      {"0", 1},        {"TUTORIAL", 1},
    };
    for (const auto& c : cases)
    {
        const std::unique_ptr<MissionInfo> mission = ReadMis(std::string("type=") + c.first + "\n");
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(mission->GetType(), c.second) << "'" << c.first << "'";
    }
}

TEST(MissionFileTest, UnlockSplitting)
{
    // Unlocks split at each comma with no trimming. A single trailing comma adds nothing, but
    // every other empty piece is kept, so ",," gives two empty unlocks and "," gives one.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"Verdun", {"Verdun"}},
        {"Verdun,Somme", {"Verdun", "Somme"}},
        {"Verdun, Somme", {"Verdun", " Somme"}},
        {"Verdun,", {"Verdun"}},
        {"Verdun,,Somme", {"Verdun", "", "Somme"}},
        {",Verdun", {"", "Verdun"}},
        {",", {""}},
        {",,", {"", ""}},
        {" ", {" "}},
        {"Verdun ,Somme,", {"Verdun ", "Somme"}},
    };
    for (const auto& c : cases)
    {
        const std::unique_ptr<MissionInfo> mission = ReadMis(std::string("unlocks=") + c.first + "\n");
        ASSERT_NE(mission, nullptr);
        std::vector<std::string> unlocks;
        for (int i = 0; i < mission->GetUnlocksCount(); ++i)
            unlocks.push_back(mission->GetUnlock(i));
        EXPECT_EQ(unlocks, c.second) << "'" << c.first << "'";
    }
}

TEST(MissionFileTest, NumbersThatDoNotParse)
{
    // A number is read from its leading digits, after leading spaces, and is 0 when no digit
    // leads: "12abc" reads as 12 and "abc" as 0.
    const std::pair<const char*, int> cases[] = {
        {"abc", 0}, {"12abc", 12}, {" 7", 7}, {"", 0}, {"-999999", -999999}, {"999999", 999999},
    };
    for (const auto& c : cases)
    {
        const std::unique_ptr<MissionInfo> mission = ReadMis(std::string("turn_limit=") + c.first + "\n");
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(mission->GetTurnLimit(), c.second) << "'" << c.first << "'";
    }
}

// The numbers that the match, the stars and the campaign map add and
// multiply: a file that holds one no mission means (a flag at the ends of
// int made the campaign map overflow, starting money there the battle
// screen's money) is left out like one that cannot be read. Numbers beyond
// int read as its ends.
TEST(MissionFileTest, NumbersBeyondTheirRangeLeaveTheMissionOut)
{
    // Each line, after a name, makes the whole file fail to load. 99999999999 is refused like
    // int's own ends because it reads as one of them. For the turn limit, ±1000000 is already
    // refused while ±999999 is taken.
    const char* const refused[] = {
        "flag_x=-2147483648",
        "flag_x=2147483647",
        "flag_y=-2147483648",
        "flag_y=2147483647",
        "flag_x=4097",
        "flag_y=-4097",
        "starting_money_allies=2147483647",
        "starting_money_axis=2147483647",
        "starting_money_allies=-1",
        "starting_money_axis=1000000001",
        "turn_limit=99999999999",
        "turn_limit=-99999999999",
        "turn_limit=1000001",
        "turn_limit=1000000",
        "turn_limit=-1000000",
        "turns_for_max_speed_stars=2147483647",
        "turns_for_max_speed_stars=-1",
        "ratio_for_max_technique_stars=2147483647",
        "ratio_for_max_technique_stars=-1",
    };
    for (const char* line : refused)
        EXPECT_EQ(ReadMis(std::string("name=Far\n") + line + "\n"), nullptr) << line;

    // The largest values taken. Money goes up to 1000000000, where 1000000001 is refused, and zero
    // money for the axis is taken. A negative turn limit is taken, although negative money, turns
    // and ratios are not.
    const char* const taken[] = {
        "starting_money_allies=1000000000", "starting_money_axis=0", "turn_limit=999999", "turn_limit=-999999",
        "turns_for_max_speed_stars=1000000", "ratio_for_max_technique_stars=100000000",
    };
    for (const char* line : taken)
        EXPECT_NE(ReadMis(std::string("name=Far\n") + line + "\n"), nullptr) << line;
}

// A flag is centred on its mission's position on the campaign map: one off
// the map could never be clicked, and its mission never chosen.
TEST(MissionFileTest, AFlagOffTheCampaignMapLeavesTheMissionOut)
{
    // The map size comes from MissionInfo, so the accepted range moves with it. A flag must lie
    // from 0 to width-1 and height-1, and the first position past any edge is refused.
    const int width = MissionInfo::CAMPAIGN_MAP_WIDTH;
    const int height = MissionInfo::CAMPAIGN_MAP_HEIGHT;
    const std::string refused[] = {
        "flag_x=-1",
        "flag_y=-1",
        "flag_x=" + std::to_string(width),
        "flag_y=" + std::to_string(height),
        "flag_x=4096",
        "flag_y=4096",
        "flag_x=-4096",
    };
    for (const std::string& line : refused)
        EXPECT_FALSE(ReadMis("name=Far\n" + line + "\n")) << line;

    const std::string taken[] = {
        "flag_x=0\nflag_y=0",
        "flag_x=" + std::to_string(width - 1) + "\nflag_y=" + std::to_string(height - 1),
    };
    for (const std::string& lines : taken)
        EXPECT_TRUE(ReadMis("name=Near\n" + lines + "\n")) << lines;
}

TEST(MissionFileTest, WholeFixture)
{
    bool ok = false;
    // The fixture sets every key. Its empty tutorial shows as two slashes in a row, and its
    // unlocks keep the space before Ypres.
    const MissionInfo mission(TestPaths::Fixture("missions/marne.mis"), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(Describe(mission),
              "0/4/Crossing the Marne/Hold the bridge.\nDo not lose the capital./"
              "data/missions/campaign/marne.map/data/missions/campaign/marne.script//18/1/4000/6500/12/250/1/"
              "3:Verdun|Somme| Ypres/412/37/begin_france/marne.mp3");
}

TEST(MissionFileTest, CrLfFileReadsTheSame)
{
    bool okLf = false;
    bool okCrLf = false;
    const MissionInfo lf(TestPaths::Fixture("missions/marne.mis"), okLf);
    // The same fixture with CR LF line ends must give identical fields, so no carriage return may
    // be left at the end of a value.
    const MissionInfo crlf(TestPaths::Fixture("missions/marne_crlf.mis"), okCrLf);
    ASSERT_TRUE(okLf);
    ASSERT_TRUE(okCrLf);
    EXPECT_EQ(Describe(crlf), Describe(lf));
}

TEST(MissionFileTest, OnlyTypeCampaign)
{
    // No newline ends the file, yet the key is still read; every other field keeps its default.
    const std::unique_ptr<MissionInfo> mission = ReadMis("type=campaign");
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->GetType(), MISSION_TYPE_CAMPAIGN);
    EXPECT_EQ(mission->GetMissionNumber(), 0);
    EXPECT_EQ(mission->GetDescription(), DEFAULT_DESCRIPTION);
    EXPECT_EQ(mission->GetMusicFilename(), "british.mp3");
    EXPECT_EQ(mission->GetUnlocksCount(), 0);
}

TEST(MissionFileTest, MissingFile)
{
    const std::string path = TestPaths::MakeScratchFolder("mission-missing") + "/none.mis";
    // ok starts true, so a constructor that left it untouched would fail the test. The failed
    // constructor still leaves the defaults in place.
    bool ok = true;
    const MissionInfo mission(path, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(mission.GetType(), MISSION_TYPE_VERSUS);
    EXPECT_EQ(mission.GetDescription(), DEFAULT_DESCRIPTION);
    EXPECT_EQ(MissionInfo::LoadFromMisFile(path), nullptr);
}

TEST(MissionFileTest, ZeroByteCutsTheText)
{
    // Otherwise the name would change on its way through a save game.
    const std::unique_ptr<MissionInfo> mission =
        ReadMis(std::string("name=Verdun\0hidden\nunlocks=Somme\0x,Ypres\n", 41));
    // The length of 41 keeps the zero bytes in the string, where a plain literal would end at the
    // first one. A value stops at its first zero byte, so "Somme\0x,Ypres" gives the single unlock
    // Somme, and Ypres is dropped with the rest of that line.
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->GetName(), "Verdun");
    EXPECT_EQ(JoinUnlocks(*mission), "1:Somme");
    const std::unique_ptr<MissionInfo> loaded = LoadFromBytes(SaveToBytes(*mission));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Describe(*loaded), Describe(*mission));
}

TEST(MissionStreamTest, ExactBytes)
{
    const std::unique_ptr<MissionInfo> mission =
        ReadMis("type=tutorial\nmission_number=3\nname=ab\nturn_limit=-2\nflag_x=258\nunlocks=x,\n");
    ASSERT_NE(mission, nullptr);
    // Layout in order: type, number, name, description, map, script and tutorial. Then come turn
    // limit, fog, allies' and axis' money, speed turns, technique ratio, starts unlocked, flag x
    // and y, story and music. Last are the unlock count and each unlock. The empty unlock after
    // "x," is dropped, so the count is 1.
    const std::string expected = Int(2) + Int(3) + Str("ab") + Str(DEFAULT_DESCRIPTION) + Str("") + Str("") +
                                 Str("") + Int(0xFFFFFFFE) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) +
                                 Int(258) + Int(0) + Str("") + Str("british.mp3") + Int(1) + Str("x");
    EXPECT_EQ(SaveToBytes(*mission), expected);
}

TEST(MissionStreamTest, SaveThenLoadGivesTheSameDescription)
{
    bool ok = false;
    MissionInfo mission(TestPaths::Fixture("missions/marne.mis"), ok);
    ASSERT_TRUE(ok);
    // A value changed after reading must also survive the round trip, not only what the file held.
    mission.SetTurnLimit(25);
    const std::unique_ptr<MissionInfo> loaded = LoadFromBytes(SaveToBytes(mission));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Describe(*loaded), Describe(mission));
    EXPECT_EQ(loaded->GetTurnLimit(), 25);
}

TEST(MissionStreamTest, ThroughAFile)
{
    bool ok = false;
    MissionInfo mission(TestPaths::Fixture("missions/marne.mis"), ok);
    ASSERT_TRUE(ok);
    const std::string path = TestPaths::MakeScratchFolder("mission-file") + "/mission.bin";
    {
        FileDataStream out(DataStream::WRITE, path);
        ASSERT_TRUE(out.IsGood());
        mission.Save(out);
        // Commit is checked before the writer goes out of scope. The read then uses the
        // constructor that reports through loadedOk.
        ASSERT_TRUE(out.Commit());
    }
    FileDataStream in(DataStream::READ, path);
    ASSERT_TRUE(in.IsGood());
    bool loadedOk = false;
    const MissionInfo loaded(in, loadedOk);
    EXPECT_TRUE(loadedOk);
    EXPECT_EQ(Describe(loaded), Describe(mission));
}

TEST(MissionStreamTest, EveryTruncationFails)
{
    bool ok = false;
    MissionInfo mission(TestPaths::Fixture("missions/marne.mis"), ok);
    ASSERT_TRUE(ok);
    const std::string bytes = SaveToBytes(mission);
    // Every length short of the whole record, zero included, must make Load return null rather
    // than a partial mission.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(LoadFromBytes(bytes.substr(0, length)), nullptr) << length << " of " << bytes.size();
}

TEST(MissionStreamTest, DamagedValuesFail)
{
    // middle is a valid record from the number through story and music, leaving type and unlock
    // count to each case. The check below proves it loads with type 1 and no unlocks, so each case
    // fails only for its own damage. Type must be 0 to 2, the unlock count 0 to MAX_UNLOCKS, and a
    // text length non-negative and within the data.
    const std::string middle = Int(0) + Str("n") + Str("d") + Str("m") + Str("") + Str("") + Int(0) + Int(0) +
                               Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Str("") + Str("b");
    ASSERT_NE(LoadFromBytes(Int(1) + middle + Int(0)), nullptr);

    const std::pair<const char*, std::string> cases[] = {
        {"type below 0", Int(0xFFFFFFFF) + middle + Int(0)},
        {"type above 2", Int(3) + middle + Int(0)},
        {"negative unlock count", Int(1) + middle + Int(0xFFFFFFFF)},
        {"unlock count beyond the bound", Int(1) + middle + Int(MissionInfo::MAX_UNLOCKS + 1)},
        {"huge unlock count", Int(1) + middle + Int(0x7FFFFFFF)},
        {"negative string length", Int(1) + Int(0) + Int(0xFFFFFFFF)},
        {"string longer than the data", Int(1) + Int(0) + Int(1000) + "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadFromBytes(c.second), nullptr) << c.first;
}

// The binary form holds the same numbers, from a save game or the other
// computer, and keeps to the same ranges.
TEST(MissionStreamTest, NumbersBeyondTheirRangeFail)
{
    // The numbers between the texts: turn limit, fog, the money of each
    // team, turns and ratio for the stars, starts unlocked, flag x and y.
    auto record = [](int index, uint32_t value) {
        uint32_t numbers[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Every number starts at 0 and only one is replaced, so each record differs in a single
        // number from one that loads.
        numbers[index] = value;
        std::string bytes = Int(1) + Int(0) + Str("n") + Str("d") + Str("m") + Str("") + Str("");
        for (uint32_t number : numbers)
            bytes += Int(number);
        return bytes + Str("") + Str("b") + Int(0);
    };
    // Fog is taken at int's highest and starts unlocked at int's lowest, so neither of these
    // values is refused.
    ASSERT_NE(LoadFromBytes(record(1, 0x7FFFFFFF)), nullptr);
    ASSERT_NE(LoadFromBytes(record(6, 0x80000000)), nullptr);

    // Each pair gives a number's index and its raw bits, where 0x80000000 is int's lowest and
    // 0xFFFFFFFF is -1. Money, turns and ratio refuse -1. Turn limit and both flags are tried at
    // int's lowest and highest.
    const std::pair<int, uint32_t> refused[] = {
        {0, 0x7FFFFFFF}, {0, 0x80000000}, {2, 0x7FFFFFFF}, {2, 0xFFFFFFFF}, {3, 0x7FFFFFFF},
        {3, 0x80000000}, {4, 0x7FFFFFFF}, {4, 0xFFFFFFFF}, {5, 0x7FFFFFFF}, {5, 0x80000000},
        {7, 0x80000000}, {7, 0x7FFFFFFF}, {8, 0x80000000}, {8, 0x7FFFFFFF},
    };
    for (const auto& c : refused)
    {
        MemoryDataStream stream(record(c.first, c.second));
        EXPECT_EQ(std::unique_ptr<MissionInfo>(MissionInfo::Load(stream)), nullptr)
            << "number " << c.first << " = " << static_cast<int>(c.second);
        // A refused number also leaves the stream marked failed, not only the result null.
        EXPECT_FALSE(stream.IsGood()) << "number " << c.first;
    }
}

TEST(MissionStreamTest, DamagedCountMarksTheStreamFailed)
{
    const std::string middle = Int(0) + Str("") + Str("") + Str("") + Str("") + Str("") + Int(0) + Int(0) + Int(0) +
                               Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Int(0) + Str("") + Str("");
    // An unlock count of -1 clears ok and fails the stream, and the mission is left with no
    // unlocks.
    MemoryDataStream stream(Int(1) + middle + Int(0xFFFFFFFF));
    bool ok = true;
    const MissionInfo mission(stream, ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(stream.IsGood());
    EXPECT_EQ(mission.GetUnlocksCount(), 0);
}

TEST(MissionInfoTest, SortOrder)
{
    struct Case
    {
        int numberA;
        const char* nameA;
        int numberB;
        const char* nameB;
        bool aFirst;
        bool bFirst;
    };
    // Missions order by number first, then by name, and the order is strict: two equal missions
    // put neither first. "Zulu" before "alpha" shows that upper case comes before lower here.
    const Case cases[] = {
        {2, "Zulu", 10, "Alpha", true, false}, {3, "Alpha", 3, "Bravo", true, false},
        {3, "Bravo", 3, "Alpha", false, true}, {3, "Same", 3, "Same", false, false},
        {3, "Zulu", 3, "alpha", true, false},  {-1, "b", 0, "a", true, false},
    };
    for (const Case& c : cases)
    {
        const auto a = ReadMis("mission_number=" + std::to_string(c.numberA) + "\nname=" + c.nameA + "\n");
        const auto b = ReadMis("mission_number=" + std::to_string(c.numberB) + "\nname=" + c.nameB + "\n");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(MissionInfoLessThanFunc(a.get(), b.get()), c.aFirst) << c.nameA << " " << c.nameB;
        EXPECT_EQ(MissionInfoLessThanFunc(b.get(), a.get()), c.bFirst) << c.nameA << " " << c.nameB;
    }
}

TEST(MissionInfoTest, SortsAList)
{
    std::vector<std::unique_ptr<MissionInfo>> owned;
    for (const char* content : {"mission_number=10\nname=A", "mission_number=2\nname=Z", "mission_number=3\nname=C",
                                "mission_number=3\nname=B"})
        owned.push_back(ReadMis(content));
    std::vector<MissionInfo*> list;
    for (const auto& mission : owned)
        list.push_back(mission.get());
    std::sort(list.begin(), list.end(), MissionInfoLessThanFunc);
    std::vector<std::string> names;
    for (const MissionInfo* mission : list)
        names.push_back(mission->GetName());
    // Number 2 comes first despite its name Z. The two missions numbered 3 order by name, B before
    // C.
    EXPECT_EQ(names, (std::vector<std::string>{"Z", "B", "C", "A"}));
}

TEST(MissionInfoTest, CopyIsIndependent)
{
    bool ok = false;
    const MissionInfo original(TestPaths::Fixture("missions/marne.mis"), ok);
    ASSERT_TRUE(ok);
    MissionInfo copy(original);
    EXPECT_EQ(Describe(copy), Describe(original));
    // Changing the copy's turn limit must leave the original at the fixture's 18.
    copy.SetTurnLimit(3);
    EXPECT_EQ(copy.GetTurnLimit(), 3);
    EXPECT_EQ(original.GetTurnLimit(), 18);
}

TEST(MissionInfoDeathTest, BrokenIndexesStop)
{
    const std::unique_ptr<MissionInfo> mission = ReadMis("unlocks=A\n");
    ASSERT_NE(mission, nullptr);
    // Out-of-range indexes and TEAM_NOBODY stop the program through an assertion instead of
    // returning a value. The first expectation also pins the assertion's wording.
    EXPECT_DEATH(mission->GetUnlock(1), "failed assertion `index >= 0 && index < GetUnlocksCount\\(\\)'");
    EXPECT_DEATH(mission->GetUnlock(-1), "failed assertion");
    EXPECT_DEATH(mission->GetStartingMoney(TEAM_NOBODY), "failed assertion");
}
