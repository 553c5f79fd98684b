/*
 * Checks that file names taken from mission records stay inside the data/ folder. First the name
 * rule itself is tested over a table of accepted and refused strings, then a map named outside the
 * folder is shown to be neither loaded nor saved. The fixture gives each test a scratch folder
 * with data/missions and works from inside it for the test's length, so relative names such as
 * data/missions/test.mis resolve there.
 */
#include "data_stream/file_data_stream.h"
#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "support/shipped_content.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"
#include "utils/content_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// File names in a mission record may come from a save game or from the other
// computer, so the match opens them only inside the content folder.

TEST(ContentFileNameTest, OnlyRelativeNamesUnderDataWithoutClimbing)
{
    // Accepted names start with lower-case "data/" followed by at least one character. The refused
    // ones are the bare folder, other letter case, a leading ./ or /, a .. component, backslashes,
    // a drive letter after data/, and an embedded NUL. The NUL case is built with an explicit
    // length of 15 so that the std::string keeps the bytes after it.
    const struct
    {
        std::string name;
        bool ok;
    } cases[] = {
        {"data/missions/versus/skirmish.map", true},
        {"data/scripts/a.txt", true},
        {"data/x", true},
        {"data/", false},
        {"data", false},
        {"", false},
        {"Data/scripts/a.txt", false},
        {"scripts/a.txt", false},
        {"./data/scripts/a.txt", false},
        {"/data/scripts/a.txt", false},
        {"/etc/passwd", false},
        {"data/../config.txt", false},
        {"data/scripts/../../x", false},
        {"data/..", false},
        {"data/scripts\\..\\..\\x", false},
        {"data/C:/x", false},
        {std::string("data/a\0/../../x", 15), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsContentFileName(c.name), c.ok) << testing::PrintToString(c.name);
}

namespace
{
    ::testing::Environment* const shippedTables =
        ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());

    class MapFileNameTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mFolder = TestPaths::MakeScratchFolder("mission-file-names");
            std::filesystem::create_directories(mFolder + "/data/missions");
            mWorkingFolder.reset(new ScopedWorkingFolder(mFolder));
        }

        void TearDown() override { mWorkingFolder.reset(); }

        static std::unique_ptr<MissionInfo> MakeMission(const std::string& mapFile)
        {
            // Every call rewrites the same test.mis, with only the map= value changing; the record
            // is read back at once, so a mission already returned is not changed by later calls.
            TestPaths::WriteWholeFile("data/missions/test.mis", "type=versus\nname=Test\nmap=" + mapFile + "\n");
            return std::unique_ptr<MissionInfo>(MissionInfo::LoadFromMisFile("data/missions/test.mis"));
        }

        static std::unique_ptr<Game> Load(const MissionInfo& mission)
        {
            // Both teams are listed by hand, so these arrays assume TEAM_COUNT is two.
            Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
            Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
            // A null Game is what the tests read as a refused map; EXPECT_TRUE and EXPECT_FALSE
            // test whether the unique_ptr is empty.
            return std::unique_ptr<Game>(Game::LoadMap(&mission, types, decks, GameOptions(), nullptr));
        }

        static void WriteMapFile(const std::string& path)
        {
            // A blank 6 by 4 map is enough: the tests only need a file that would load if its name
            // were accepted.
            std::unique_ptr<Game> editor(Game::CreateNewMap(6, 4));
            FileDataStream stream(DataStream::WRITE, path);
            // ASSERT in a void helper returns only from the helper, so the calling test goes on
            // after a failure here.
            ASSERT_TRUE(editor->SaveMap(stream));
            ASSERT_TRUE(stream.Commit());
        }

        std::string mFolder;
        std::unique_ptr<ScopedWorkingFolder> mWorkingFolder;
    };
}

TEST_F(MapFileNameTest, MapOutsideTheContentFolderIsNeverRead)
{
    // Both files are valid maps and differ only in name, so each refusal below comes from the name
    // alone.
    WriteMapFile("data/missions/inside.map");
    WriteMapFile("outside.map");
    std::unique_ptr<MissionInfo> inside = MakeMission("data/missions/inside.map");
    ASSERT_TRUE(inside);
    // The inside name loads, which shows that the refusals below are not caused by the map or the
    // mission record.
    EXPECT_TRUE(Load(*inside));

    // The cases are a name outside data/, one climbing out with .., and absolute paths. The last
    // absolute path leads to the real inside map, which is refused too when named that way.
    for (const std::string& name : {std::string("outside.map"), std::string("data/../outside.map"),
                                    mFolder + "/outside.map", mFolder + "/data/missions/inside.map"})
    {
        std::unique_ptr<MissionInfo> mission = MakeMission(name);
        ASSERT_TRUE(mission);
        EXPECT_FALSE(Load(*mission)) << name;
    }
}

TEST_F(MapFileNameTest, MapOutsideTheContentFolderIsNeverWritten)
{
    // Save games and the other computer can no longer hand over such a
    // name; the mission start itself still takes the record as it stands.
    std::unique_ptr<MissionInfo> mission = MakeMission("unused.map");
    ASSERT_TRUE(mission);
    std::unique_ptr<Game> editor(Game::CreateNewMap(6, 6));
    MemoryDataStream block;
    // The game is built from a saved block of map, units and game state instead of from the map
    // file, so the mission's map name never has to be read.
    ASSERT_TRUE(editor->SaveMapUnitAndGamestate(block));
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    bool ok = false;
    std::unique_ptr<Game> game(new Game(mission.get(), types, decks, GameOptions(), nullptr, block, ok));
    ASSERT_TRUE(ok);
    // The record's name reached the game unchanged, so the refusal below comes from SaveMap
    // itself.
    ASSERT_EQ(game->GetMissionInfo()->GetMapFileName(), "unused.map");
    EXPECT_FALSE(game->SaveMap());
    // No file appears in the scratch working folder either.
    EXPECT_FALSE(std::filesystem::exists("unused.map"));
}
