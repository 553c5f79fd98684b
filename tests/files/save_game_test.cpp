/*
 * Checks how Game writes save files: new saves take the lowest unused number, saves that cannot be
 * completed fail without touching what is already on disk, CanSave depends on the turn, pending
 * events and the mission, and a loaded save must name sides its kind of match can play. LoadVersus
 * builds the fixture versus match, writes it as bytes to versus.sav and loads it back, so that
 * file stays in the scratch folder for the rest of the test. Each test runs in its own
 * ScratchWorkingFolder, and every relative path resolves inside it.
 */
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

    // Uses EXPECT rather than ASSERT because it has to return a value; each caller asserts the
    // pointer it gets back.
    std::unique_ptr<Game> LoadVersus(int alliesType, int axisType, int missionType = 1)
    {
        LaidMatch match = FixtureVersusMatch(alliesType, axisType);
        match.mMission.mType = missionType;
        TestPaths::WriteWholeFile("versus.sav", VersusSaveBytes(match));
        LoadedSave loaded = LoadSave("versus.sav");
        EXPECT_TRUE(loaded.mGame);
        return std::move(loaded.mGame);
    }
}

TEST(NewSaveGameTest, TakesTheFirstFreeNumber)
{
    ScratchWorkingFolder folder("files-new-save");
    folder.MakeFolder("saves");
    std::unique_ptr<Game> game = LoadVersus(0, 2);
    ASSERT_TRUE(game);

    // In an empty folder the first free name is game-0.sav.
    EXPECT_EQ(Game::GetUnusedSaveGameName("saves/"), "saves/game-0.sav");
    ASSERT_TRUE(game->NewSaveGame("saves/", "First"));
    EXPECT_EQ(folder.List("saves"), Names({"game-0.sav"}));

    // With game-0 and game-2 both taken, the next save fills the gap at game-1 instead of going
    // past the highest number, and the file already at game-2 is not overwritten.
    TestPaths::WriteWholeFile("saves/game-2.sav", "taken");
    ASSERT_TRUE(game->NewSaveGame("saves/", "Second"));
    EXPECT_EQ(folder.List("saves"), Names({"game-0.sav", "game-1.sav", "game-2.sav"}));
    EXPECT_EQ(TestPaths::ReadWholeFile("saves/game-2.sav"), "taken");
    // Numbers 0 through 2 are all in use now, so the next free name is game-3.sav.
    EXPECT_EQ(Game::GetUnusedSaveGameName("saves/"), "saves/game-3.sav");

    std::string title, missionName, gameType;
    // The header is read back from the saved file: the title given to NewSaveGame and the game
    // type recorded for this fixture's sides.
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

    // Both an overwrite and a new save fail; the earlier file keeps its exact bytes, and the
    // listing shows that no temporary or new numbered file was left behind.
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
    // The folder "nowhere" does not exist, so each writer has to report failure instead of
    // creating it.
    EXPECT_FALSE(game->OverwriteSaveGame("nowhere/game-0.sav", "Lost"));
    EXPECT_FALSE(game->NewSaveGame("nowhere/", "Lost"));
    // The mission's map file lies in data/missions/versus/, which this
    // folder does not have.
    EXPECT_FALSE(game->SaveMap());
    CampaignProgress campaign("Ada", "nowhere/game-0.sav");
    EXPECT_FALSE(Game::SaveGameCampaignProgressOnly(&campaign));
    // The only entry is the versus.sav written by LoadVersus, so none of the failed writes left a
    // file behind.
    EXPECT_EQ(folder.List(""), Names({"versus.sav"}));
}

TEST(FailedSaveTest, AnEditorMatchHasNoSaveGame)
{
    ScratchWorkingFolder folder("files-editor-save");
    // The unique_ptr takes ownership of the new editor map; its events are delivered first, so
    // CanSave is asked in the settled state.
    std::unique_ptr<Game> game(Game::CreateNewMap(6, 5));
    DeliverEvents(*game);
    EXPECT_FALSE(game->CanSave());
    // A refused save creates nothing, not even a temporary, as the empty listing checks.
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
    // The queued destruction is applied on flush, and the events delivered afterwards bring the
    // match to STATE_MISSION_OVER, which the assertion requires before the save is attempted.
    game->FlushCommands();
    DeliverEvents(*game);
    ASSERT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER);

    TestPaths::WriteWholeFile("game-0.sav", "the earlier save");
    // Once the mission is over, CanSave is false and the overwrite is refused, leaving the earlier
    // bytes in place.
    EXPECT_FALSE(game->CanSave());
    EXPECT_FALSE(game->OverwriteSaveGame("game-0.sav", "Over"));
    EXPECT_EQ(TestPaths::ReadWholeFile("game-0.sav"), "the earlier save");
}

// One row of the CanSave table: the sides and mission type passed to LoadVersus, whether pending
// events are delivered before asking, and the expected answer.
struct CanSaveCase
{
    const char* mName;
    int mAlliesType;
    int mAxisType;
    int mMissionType;
    // When false, events remain undelivered; the WhileAnEventWaits case expects CanSave to be
    // false then.
    bool mDeliverEvents;
    bool mCanSave;
};

// Lets gtest print a case by its name instead of dumping the raw bytes of the struct.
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

// The name generator returns mName, so each instantiated test is named after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanSaveTest,
    ::testing::Values(CanSaveCase{"InThePlayersTurn", 2, 0, 1, true, true},
                      CanSaveCase{"InAHotseatMatch", 0, 0, 1, true, true},
                      CanSaveCase{"InACampaignMission", 2, 0, 0, true, true},
                      CanSaveCase{"WhileAnEventWaits", 2, 0, 1, false, false},
                      CanSaveCase{"InTheComputersTurn", 0, 2, 1, true, false},
                      CanSaveCase{"InATutorial", 2, 0, 2, true, false}),
    [](const ::testing::TestParamInfo<CanSaveCase>& info) { return info.param.mName; });

// One row of the sides table: whether a campaign save is laid out or a versus one, the type given
// to each side, and whether the load is expected to succeed.
struct SidesCase
{
    const char* mName;
    bool mCampaign;
    int mAlliesType;
    int mAxisType;
    bool mLoads;
};

void PrintTo(const SidesCase& c, std::ostream* stream)
{
    *stream << c.mName;
}

class PlayableSidesTest : public ::testing::TestWithParam<SidesCase>
{
};

// A save names who plays each side. A campaign is played by the person here
// as the allies against the computer; a versus match needs a person here,
// against the computer, a second person here or one at the other computer.
// A file whose sides its kind of match cannot play, which would load into a
// battle nobody can play, is refused as a whole.
TEST_P(PlayableSidesTest, ASaveLoadsOnlyWithSidesItsKindOfMatchPlays)
{
    ScratchWorkingFolder folder("files-playable-sides");
    const SidesCase& c = GetParam();
    std::string bytes;
    // A campaign file is laid out by hand (header, campaign block, then the whole match) so the
    // fixture match's player types can be set; a versus file comes from VersusSaveBytes.
    if (c.mCampaign)
    {
        LaidMatch match = FixtureMatch();
        match.mPlayers[0].mType = c.mAlliesType;
        match.mPlayers[1].mType = c.mAxisType;
        Words words;
        LaySaveHeader(words, "Title", "Ridge", "campaign", true, true);
        LayCampaign(words, FixtureCampaign());
        LayWholeMatch(words, match);
        bytes = words.Bytes();
    }
    else
    {
        bytes = VersusSaveBytes(FixtureVersusMatch(c.mAlliesType, c.mAxisType));
    }
    TestPaths::WriteWholeFile("sides.sav", bytes);
    LoadedSave loaded = LoadSave("sides.sav");
    // A refused file yields no game at all, not a partly loaded one.
    EXPECT_EQ(static_cast<bool>(loaded.mGame), c.mLoads);
    // A campaign object is expected only when a campaign file actually loads.
    EXPECT_EQ(static_cast<bool>(loaded.mCampaign), c.mLoads && c.mCampaign);
}

// Nine campaign rows, of which only one loads, and nine versus rows, of which five load.
INSTANTIATE_TEST_SUITE_P(
    Sides, PlayableSidesTest,
    ::testing::Values(SidesCase{"CampaignOfThePersonAgainstTheComputer", true, 0, 2, true},
                      SidesCase{"CampaignOfARemotePlayerAgainstTheComputer", true, 1, 2, false},
                      SidesCase{"CampaignOfTheComputerAgainstThePerson", true, 2, 0, false},
                      SidesCase{"CampaignOfTwoPeople", true, 0, 0, false},
                      SidesCase{"CampaignOfThePersonAgainstARemotePlayer", true, 0, 1, false},
                      SidesCase{"CampaignOfARemotePlayerAgainstThePerson", true, 1, 0, false},
                      SidesCase{"CampaignOfTwoComputers", true, 2, 2, false},
                      SidesCase{"CampaignOfTwoRemotePlayers", true, 1, 1, false},
                      SidesCase{"CampaignOfTheComputerAgainstARemotePlayer", true, 2, 1, false},
                      SidesCase{"VersusOfThePersonAgainstTheComputer", false, 0, 2, true},
                      SidesCase{"VersusOfTheComputerAgainstThePerson", false, 2, 0, true},
                      SidesCase{"VersusHotseat", false, 0, 0, true},
                      SidesCase{"VersusHostedAsTheAllies", false, 0, 1, true},
                      SidesCase{"VersusHostedAsTheAxis", false, 1, 0, true},
                      SidesCase{"VersusOfTwoComputers", false, 2, 2, false},
                      SidesCase{"VersusOfARemotePlayerAgainstTheComputer", false, 1, 2, false},
                      SidesCase{"VersusOfTheComputerAgainstARemotePlayer", false, 2, 1, false},
                      SidesCase{"VersusOfTwoRemotePlayers", false, 1, 1, false}),
    [](const ::testing::TestParamInfo<SidesCase>& info) { return info.param.mName; });
