#include "file_helpers.h"
#include "laid_out.h"

#include "game/deck.h"
#include "game/mission_info.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
    typedef std::vector<std::string> Names;

    std::unique_ptr<Game> LoadVersus(int alliesType, int axisType, int missionType = 1)
    {
        LaidMatch match = FixtureVersusMatch(alliesType, axisType);
        match.mMission.mType = missionType;
        TestPaths::WriteWholeFile("versus.sav", VersusSaveBytes(match));
        LoadedSave loaded = LoadSave("versus.sav");
        EXPECT_TRUE(loaded.mGame);
        return std::move(loaded.mGame);
    }

    // A mission whose description the save game cannot hold (more unlocks
    // than a reader accepts), started from a sound map file.
    std::unique_ptr<Game> LoadUnsavableMission()
    {
        std::string unlocks;
        for (int unlock = 0; unlock <= MissionInfo::MAX_UNLOCKS; ++unlock)
            unlocks += "m" + std::to_string(unlock) + ",";
        TestPaths::WriteWholeFile("crowded.mis", "type=versus\nname=Crowded\nmap=data/missions/crowded.map\nunlocks=" +
                                                     unlocks + "\n");
        Words block;
        LayMatchBlock(block, FixtureMatch());
        TestPaths::WriteWholeFile("data/missions/crowded.map", block.Bytes());
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("crowded.mis"));
        EXPECT_TRUE(mission);
        if (!mission)
            return nullptr;
        Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        return std::unique_ptr<Game>(Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr));
    }
}

TEST(NewSaveGameTest, TakesTheFirstFreeNumber)
{
    ScratchWorkingFolder folder("files-new-save");
    folder.MakeFolder("saves");
    std::unique_ptr<Game> game = LoadVersus(0, 2);
    ASSERT_TRUE(game);

    EXPECT_EQ(Game::GetUnusedSaveGameName("saves/"), "saves/game-0.sav");
    ASSERT_TRUE(game->NewSaveGame("saves/", "First"));
    EXPECT_EQ(folder.List("saves"), Names({"game-0.sav"}));

    TestPaths::WriteWholeFile("saves/game-2.sav", "taken");
    ASSERT_TRUE(game->NewSaveGame("saves/", "Second"));
    EXPECT_EQ(folder.List("saves"), Names({"game-0.sav", "game-1.sav", "game-2.sav"}));
    EXPECT_EQ(TestPaths::ReadWholeFile("saves/game-2.sav"), "taken");
    EXPECT_EQ(Game::GetUnusedSaveGameName("saves/"), "saves/game-3.sav");

    std::string title, missionName, gameType;
    ASSERT_TRUE(Game::GetSaveGameHeader("saves/game-1.sav", title, missionName, gameType));
    EXPECT_EQ(title, "Second");
    EXPECT_EQ(gameType, "vs cpu");
}

// A save that cannot be completed reports it and leaves the player's
// earlier file exactly as it was, with nothing half-written beside it.
TEST(FailedSaveTest, KeepsThePreviousFile)
{
    ScratchWorkingFolder folder("files-failed-save");
    folder.MakeFolder("saves");
    folder.MakeFolder("data/missions");
    std::unique_ptr<Game> game = LoadUnsavableMission();
    ASSERT_TRUE(game);
    TestPaths::WriteWholeFile("saves/game-0.sav", "the earlier save");

    EXPECT_FALSE(game->OverwriteSaveGame("saves/game-0.sav", "Lost"));
    EXPECT_FALSE(game->NewSaveGame("saves/", "Lost"));
    EXPECT_EQ(TestPaths::ReadWholeFile("saves/game-0.sav"), "the earlier save");
    EXPECT_EQ(folder.List("saves"), Names({"game-0.sav"}));
}

TEST(FailedSaveTest, EveryWriterReportsAFolderThatIsNotThere)
{
    ScratchWorkingFolder folder("files-no-folder");
    std::unique_ptr<Game> game = LoadVersus(0, 2);
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->OverwriteSaveGame("nowhere/game-0.sav", "Lost"));
    EXPECT_FALSE(game->NewSaveGame("nowhere/", "Lost"));
    // The mission's map file lies in data/missions/versus/, which this
    // folder does not have.
    EXPECT_FALSE(game->SaveMap());
    CampaignProgress campaign("Ada", "nowhere/game-0.sav");
    EXPECT_FALSE(Game::SaveGameCampaignProgressOnly(&campaign));
    EXPECT_EQ(folder.List(""), Names({"versus.sav"}));
}

TEST(FailedSaveTest, AnEditorMatchHasNoSaveGame)
{
    ScratchWorkingFolder folder("files-editor-save");
    std::unique_ptr<Game> game(Game::CreateNewMap(6, 5));
    DeliverEvents(*game);
    EXPECT_FALSE(game->CanSave());
    EXPECT_FALSE(game->OverwriteSaveGame("editor.sav", "Editor"));
    EXPECT_EQ(folder.List(""), Names());
}

// Only the states between battles are stored; a save made after the end
// would be a file that no load accepts, in place of the player's own.
TEST(FailedSaveTest, AFinishedMissionIsNotSaved)
{
    ScratchWorkingFolder folder("files-over-save");
    std::unique_ptr<Game> game = LoadVersus(0, 0);
    ASSERT_TRUE(game);
    DeliverEvents(*game);
    ASSERT_TRUE(game->CanSave());
    // The tank is team 0's only unit.
    game->AddCommand(GameCommand::DestroyUnit(FIXTURE_TANK, true));
    game->FlushCommands();
    DeliverEvents(*game);
    ASSERT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER);

    TestPaths::WriteWholeFile("game-0.sav", "the earlier save");
    EXPECT_FALSE(game->CanSave());
    EXPECT_FALSE(game->OverwriteSaveGame("game-0.sav", "Over"));
    EXPECT_EQ(TestPaths::ReadWholeFile("game-0.sav"), "the earlier save");
}

struct CanSaveCase
{
    const char* mName;
    int mAlliesType;
    int mAxisType;
    int mMissionType;
    bool mDeliverEvents;
    bool mCanSave;
};

void PrintTo(const CanSaveCase& c, std::ostream* stream)
{
    *stream << c.mName;
}

class CanSaveTest : public ::testing::TestWithParam<CanSaveCase>
{
};

// The loaded match is in the axis's turn.
TEST_P(CanSaveTest, FollowsTheTurnTheEventsAndTheMission)
{
    ScratchWorkingFolder folder("files-can-save");
    const CanSaveCase& c = GetParam();
    std::unique_ptr<Game> game = LoadVersus(c.mAlliesType, c.mAxisType, c.mMissionType);
    ASSERT_TRUE(game);
    if (c.mDeliverEvents)
        DeliverEvents(*game);
    EXPECT_EQ(game->CanSave(), c.mCanSave);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanSaveTest,
    ::testing::Values(CanSaveCase{"InThePlayersTurn", 2, 0, 1, true, true},
                      CanSaveCase{"InAHotseatMatch", 0, 0, 1, true, true},
                      CanSaveCase{"InACampaignMission", 2, 0, 0, true, true},
                      CanSaveCase{"WhileAnEventWaits", 2, 0, 1, false, false},
                      CanSaveCase{"InTheComputersTurn", 0, 2, 1, true, false},
                      CanSaveCase{"InATutorial", 2, 0, 2, true, false}),
    [](const ::testing::TestParamInfo<CanSaveCase>& info) { return info.param.mName; });
