/*
 * Tests the binary map file through Game. SaveMap is called on an editor match and on a match
 * loaded from a mission, and Game::LoadMap reads the map a .mis file names. SetUp loads the tables
 * and moves the working directory into a scratch folder, because the game resolves map paths
 * relative to it. TearDown moves back before freeing the tables. The helpers write a versus
 * mission, load a match for two local players, and build a 6-by-4 editor match with an axis city
 * that has already ended one turn.
 */
#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_tables.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// The map file of a mission: written by the editor's save and by mapc,
// read at every mission start.
namespace
{
    class MapFileTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt")));
            // Kept so TearDown can return; otherwise later tests would run inside this scratch
            // folder.
            mOldFolder = std::filesystem::current_path();
            // The game names map files relative to its own folder.
            std::filesystem::current_path(TestPaths::MakeScratchFolder("map_file"));
        }

        void TearDown() override
        {
            std::filesystem::current_path(mOldFolder);
            GameTables::DestroySingleton();
        }

        // A versus mission whose map is `mapFile`.
        static std::unique_ptr<MissionInfo> MakeMission(const std::string& mapFile)
        {
            // The mission sets 3000 and 4000 as starting money, and the first test expects the
            // loaded match to hold exactly these amounts.
            TestPaths::WriteWholeFile("test.mis", "type=versus\nname=Test\nmap=" + mapFile +
                                                      "\nstarting_money_allies=3000\nstarting_money_axis=4000\n");
            return std::unique_ptr<MissionInfo>(MissionInfo::LoadFromMisFile("test.mis"));
        }

        static std::unique_ptr<Game> Load(const MissionInfo* mission)
        {
            Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
            Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
            // A failed load yields a null pointer, which the tests check as false.
            return std::unique_ptr<Game>(Game::LoadMap(mission, types, decks, GameOptions(), nullptr));
        }

        // An editor match with a city of the axis, played on to the axis'
        // turn so that saving has something to reset.
        static std::unique_ptr<Game> MakeEditorMatch()
        {
            std::unique_ptr<Game> game(Game::CreateNewMap(6, 4));
            game->GetMap()->SetTerrainType(2, 1, TERRAIN_TYPE_CITY);
            game->GetMap()->SetOwner(2, 1, TEAM_AXIS);
            // Ending the turn passes play to the axis, so the save has a turn, team and state to
            // reset.
            game->AddCommand(GameCommand::EndTurn());
            game->FlushCommands();
            return game;
        }

        std::filesystem::path mOldFolder;
    };
}

TEST_F(MapFileTest, EditorMatchSavesAsNewMapReadyForTheAlliesFirstTurn)
{
    // An editor save goes to data/missions/new.map, and that folder must exist or saving fails, as
    // the third test shows.
    std::filesystem::create_directories("data/missions");
    std::unique_ptr<Game> game = MakeEditorMatch();
    ASSERT_EQ(TEAM_AXIS, game->GetCurrentTeam());
    ASSERT_TRUE(game->SaveMap());

    MemoryDataStream expected;
    // This serialises the match after SaveMap has reset it, so equal bytes show the file holds the
    // reset state: allies, turn 1, STATE_START_TURN.
    ASSERT_TRUE(game->SaveMapUnitAndGamestate(expected));
    EXPECT_EQ(expected.GetBytes(), TestPaths::ReadWholeFile("data/missions/new.map"));
    EXPECT_EQ(TEAM_ALLIES, game->GetCurrentTeam());
    EXPECT_EQ(1, game->GetCurrentTurnNumber());
    EXPECT_EQ(Game::STATE_START_TURN, game->GetCurrentState());

    std::unique_ptr<MissionInfo> mission = MakeMission("data/missions/new.map");
    ASSERT_TRUE(mission);
    std::unique_ptr<Game> loaded = Load(mission.get());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(TEAM_ALLIES, loaded->GetCurrentTeam());
    EXPECT_EQ(1, loaded->GetCurrentTurnNumber());
    EXPECT_EQ(TERRAIN_TYPE_CITY, loaded->GetMap()->GetTerrainType(2, 1));
    EXPECT_EQ(TEAM_AXIS, loaded->GetMap()->GetOwner(2, 1));
    EXPECT_EQ(3000, loaded->GetTeamMoney(TEAM_ALLIES));
    EXPECT_EQ(4000, loaded->GetTeamMoney(TEAM_AXIS));
}

TEST_F(MapFileTest, MissionMatchSavesToItsOwnMapFile)
{
    std::filesystem::create_directories("data/missions");
    std::filesystem::create_directories("data/maps");
    std::unique_ptr<Game> editor = MakeEditorMatch();
    ASSERT_TRUE(editor->SaveMap());
    // The mission names its own copy, so the forest read back after the second save shows the save
    // went to duel.map.
    std::filesystem::copy_file("data/missions/new.map", "data/maps/duel.map");
    std::unique_ptr<MissionInfo> mission = MakeMission("data/maps/duel.map");
    std::unique_ptr<Game> game = Load(mission.get());
    ASSERT_TRUE(game);
    game->GetMap()->SetTerrainType(3, 2, TERRAIN_TYPE_FOREST);

    ASSERT_TRUE(game->SaveMap());
    std::unique_ptr<Game> loaded = Load(mission.get());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(TERRAIN_TYPE_FOREST, loaded->GetMap()->GetTerrainType(3, 2));
}

TEST_F(MapFileTest, SavingWhereNoFileCanBeWrittenFailsAndWritesNothing)
{
    // With no data/missions folder, saving fails and creates no folder.
    std::unique_ptr<Game> game = MakeEditorMatch(); // no data/missions folder here
    EXPECT_FALSE(game->SaveMap());
    EXPECT_FALSE(std::filesystem::exists("data"));
}

TEST_F(MapFileTest, MissingOrDamagedMapFilesLoadNoMatch)
{
    // Without a mission there is nothing to load.
    EXPECT_FALSE(Load(nullptr));

    std::unique_ptr<MissionInfo> missing = MakeMission("no_such.map");
    EXPECT_FALSE(Load(missing.get()));

    std::filesystem::create_directories("data/missions");
    ASSERT_TRUE(MakeEditorMatch()->SaveMap());
    std::string bytes = TestPaths::ReadWholeFile("data/missions/new.map");
    // Dropping the last 4 bytes removes exactly the final 32-bit value, and such a file must not
    // load.
    TestPaths::WriteWholeFile("cut.map", bytes.substr(0, bytes.size() - 4));
    std::unique_ptr<MissionInfo> cut = MakeMission("cut.map");
    EXPECT_FALSE(Load(cut.get()));
}
