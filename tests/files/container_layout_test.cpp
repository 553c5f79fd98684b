/*
 * These tests check that save games, campaign-only saves and mission map files follow an exact
 * byte layout. Each test builds the expected bytes with the Words builder and the Lay helpers and
 * writes them into a ScratchWorkingFolder. It then loads them through the program and checks
 * single fields, saves again, and compares the written file against the laid bytes with SameBytes.
 * Round trips reload the program's own output and save it once more, so a writer that differs from
 * the reader fails too. The remaining cases expect null or false for missing files, cut files and
 * absent missions.
 */
#include "file_helpers.h"
#include "laid_out.h"

#include "game/card_factory.h"
#include "game/deck.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
    // Lays a header for mission "Ridge" of type "campaign", then the fixture campaign record, then
    // the whole fixture match. In the other calls below, the first flag is false where no campaign
    // record follows and the second is false where no match follows; here both are laid.
    std::string CampaignBattleSaveBytes(const std::string& title)
    {
        Words words;
        LaySaveHeader(words, title, "Ridge", "campaign", true, true);
        LayCampaign(words, FixtureCampaign());
        LayWholeMatch(words, FixtureMatch());
        return words.Bytes();
    }

    // Where the first difference lies helps more than two dumps of bytes.
    ::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
    {
        if (actual == expected)
            return ::testing::AssertionSuccess();
        // Counts the leading bytes the two strings share, stopping at the shorter one. For "abc"
        // and "abd" offset is 2; for "ab" and "abc" it is 2, the end of the shorter string.
        size_t offset = 0;
        while (offset < actual.size() && offset < expected.size() && actual[offset] == expected[offset])
            ++offset;
        return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                             << ", first difference at offset " << offset;
    }
}

TEST(SaveGameLayoutTest, ACampaignBattleIsReadAndWrittenFieldByField)
{
    ScratchWorkingFolder folder("files-save-layout");
    const std::string laid = CampaignBattleSaveBytes("Before the ridge");
    TestPaths::WriteWholeFile("laid.sav", laid);

    // LoadSave splits the file into a game and a campaign; both must be present for a campaign
    // battle.
    LoadedSave loaded = LoadSave("laid.sav");
    ASSERT_TRUE(loaded.mGame);
    ASSERT_TRUE(loaded.mCampaign);
    Game& game = *loaded.mGame;
    EXPECT_EQ(loaded.mCampaign->GetPlayerName(), "Ada");
    EXPECT_EQ(loaded.mCampaign->GetFileName(), "laid.sav");
    EXPECT_EQ(loaded.mCampaign->GetMissionProgress("Ridge")->GetStars(), 3);
    // The game points at the very campaign object the load handed back, so the two share one
    // campaign.
    EXPECT_EQ(game.GetCampaignProgress(), loaded.mCampaign.get());
    EXPECT_EQ(game.GetMissionInfo()->GetName(), "Ridge");
    EXPECT_EQ(game.GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
    EXPECT_EQ(game.GetCurrentTurnNumber(), 3);
    EXPECT_EQ(game.GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(game.GetTeamMoney(TEAM_ALLIES), 700);
    EXPECT_EQ(game.GetTeamMoney(TEAM_AXIS), 2500);
    EXPECT_EQ(game.GetPlayer(TEAM_ALLIES)->GetType(), Player::TYPE_LOCAL_USER);
    EXPECT_EQ(game.GetPlayer(TEAM_AXIS)->GetType(), Player::TYPE_CPU);
    EXPECT_TRUE(game.GetPlayer(TEAM_ALLIES)->GetDisableFogOfWar());
    ASSERT_EQ(game.GetPlayer(TEAM_AXIS)->GetDeck()->GetCardCount(), 2);
    EXPECT_EQ(game.GetPlayer(TEAM_AXIS)->GetDeck()->GetCardState(0), Deck::CARD_STATE_IN_PLAY);
    EXPECT_TRUE(game.GetGameOptions().GetFogOfWar());
    EXPECT_EQ(game.GetGameStats().GetElapsedTurns(), 2);
    EXPECT_EQ(game.GetGameStats().GetDamageDoneBy(TEAM_AXIS), 4000);
    EXPECT_EQ(game.GetGameStats().GetKillsDoneBy(TEAM_ALLIES), 1);
    ASSERT_EQ(game.GetUnitCount(), 3);
    ASSERT_TRUE(game.GetUnit(FIXTURE_SHIP));
    // The cargo is listed in the ship's first transport slot.
    EXPECT_EQ(game.GetUnit(FIXTURE_SHIP)->GetTransportUnit(0), FIXTURE_CARGO);
    // Looking up by tile (2, 2) must give the same unit as looking up the ship by id.
    EXPECT_EQ(game.GetUnit(2, 2), game.GetUnit(FIXTURE_SHIP));
    EXPECT_EQ(game.GetMap()->GetHealth(3, 2), 7);

    // What the program writes is the layout, byte for byte, and reads back
    // to the same match.
    ASSERT_TRUE(game.OverwriteSaveGame("written.sav", "Before the ridge"));
    // The program's own save must match the hand-laid layout byte for byte.
    EXPECT_TRUE(SameBytes(TestPaths::ReadWholeFile("written.sav"), laid));
    LoadedSave again = LoadSave("written.sav");
    ASSERT_TRUE(again.mGame);
    ASSERT_TRUE(again.mCampaign);
    // Saving the reloaded copy must give the same bytes, so nothing drifts over a second round
    // trip.
    ASSERT_TRUE(again.mGame->OverwriteSaveGame("again.sav", "Before the ridge"));
    EXPECT_TRUE(SameBytes(TestPaths::ReadWholeFile("again.sav"), laid));

    std::string title, missionName, gameType;
    // The static overload reads only the header from a file by path.
    ASSERT_TRUE(Game::GetSaveGameHeader("again.sav", title, missionName, gameType));
    EXPECT_EQ(title, "Before the ridge");
    EXPECT_EQ(missionName, "Ridge");
    EXPECT_EQ(gameType, "campaign");
}

TEST(SaveGameLayoutTest, TheHeaderOfAFileThatCannotBeReadIsRefused)
{
    ScratchWorkingFolder folder("files-header");
    std::string title, missionName, gameType;
    // A file that does not exist is refused.
    EXPECT_FALSE(Game::GetSaveGameHeader("missing.sav", title, missionName, gameType));
    // A file cut to its first 12 bytes must also be refused rather than read as a header.
    TestPaths::WriteWholeFile("short.sav", CampaignBattleSaveBytes("A title").substr(0, 12));
    EXPECT_FALSE(Game::GetSaveGameHeader("short.sav", title, missionName, gameType));
}

// One player pairing and the game type the header must show for it. The two ints are raw numbers
// handed to FixtureVersusMatch for each team, and mName becomes the test's name.
struct GameTypeCase
{
    const char* mName;
    int mAlliesType;
    int mAxisType;
    const char* mGameType;
};

class GameTypeTest : public ::testing::TestWithParam<GameTypeCase>
{
};

// A match outside the campaign is saved without a campaign record, under
// the name of who plays it.
TEST_P(GameTypeTest, IsWrittenInTheHeader)
{
    ScratchWorkingFolder folder("files-game-type");
    const GameTypeCase& c = GetParam();
    const LaidMatch match = FixtureVersusMatch(c.mAlliesType, c.mAxisType);
    TestPaths::WriteWholeFile("laid.sav", VersusSaveBytes(match));
    LoadedSave loaded = LoadSave("laid.sav");
    ASSERT_TRUE(loaded.mGame);
    // A versus match is loaded with no campaign.
    EXPECT_FALSE(loaded.mCampaign);

    std::string missionName, gameType;
    // The member overload derives the header fields from the loaded game instead of reading a
    // file.
    loaded.mGame->GetSaveGameHeader(missionName, gameType);
    EXPECT_EQ(missionName, "Valley");
    EXPECT_EQ(gameType, c.mGameType);

    ASSERT_TRUE(loaded.mGame->OverwriteSaveGame("written.sav", "Evening"));
    Words expected;
    // The expected header uses the title given to OverwriteSaveGame and has its campaign flag
    // false, with no campaign record between header and match.
    LaySaveHeader(expected, "Evening", "Valley", c.mGameType, false, true);
    LayWholeMatch(expected, match);
    EXPECT_TRUE(SameBytes(TestPaths::ReadWholeFile("written.sav"), expected.Bytes()));
}

// The name generator makes each case's mName the suffix of its test name, so the names must be
// unique and fit for a gtest identifier.
INSTANTIATE_TEST_SUITE_P(
    Players, GameTypeTest,
    ::testing::Values(GameTypeCase{"LocalAgainstComputer", 0, 2, "vs cpu"},
                      GameTypeCase{"ComputerAgainstLocal", 2, 0, "vs cpu"},
                      GameTypeCase{"Hotseat", 0, 0, "vs hotseat"},
                      GameTypeCase{"HostOfANetworkMatch", 0, 1, "vs netgame"},
                      GameTypeCase{"GuestOfANetworkMatch", 1, 0, "vs netgame"}),
    [](const ::testing::TestParamInfo<GameTypeCase>& info) { return info.param.mName; });

TEST(CampaignOnlyLayoutTest, TheProgressIsWrittenUnderTheCommandersName)
{
    ScratchWorkingFolder folder("files-campaign-only");
    // The campaign reads its missions from data/missions/campaign; the two copied .mis files give
    // it the two missions asserted below.
    folder.MakeFolder("data/missions/campaign");
    folder.MakeFolder("data/savegames/campaign");
    TestPaths::WriteWholeFile("data/missions/campaign/ridge.mis",
                              TestPaths::ReadWholeFile(TestPaths::Fixture("files/ridge.mis")));
    TestPaths::WriteWholeFile("data/missions/campaign/coast.mis",
                              TestPaths::ReadWholeFile(TestPaths::Fixture("files/coast.mis")));

    // The campaign remembers this path and SaveGameCampaignProgressOnly writes there.
    const std::string path = "data/savegames/campaign/game-0.sav";
    CampaignProgress campaign("Ada", path);
    ASSERT_EQ(campaign.GetMissionCount(), 2);
    campaign.GetMissionProgress("Ridge")->SetStars(3);
    campaign.AddCard(CardFactory::GetSingleton()->CreateCard("Mud"));
    campaign.SetCardInDeck(0, true);
    ASSERT_TRUE(Game::SaveGameCampaignProgressOnly(&campaign));

    LaidCampaign laidCampaign;
    laidCampaign.mPlayerName = "Ada";
    // The laid order is Coast then Ridge, though only Ridge was changed; Coast keeps zero stars.
    laidCampaign.mMissions = {{"Coast", 0}, {"Ridge", 3}};
    laidCampaign.mCards = {{"Mud", true}};
    laidCampaign.mRank = 0;
    laidCampaign.mDeckSlots = 1;
    Words expected;
    // In a campaign-only save the title is the player's name, the mission name is empty and the
    // match flag is false.
    LaySaveHeader(expected, "Ada", "", "campaign", true, false);
    LayCampaign(expected, laidCampaign);
    EXPECT_TRUE(SameBytes(TestPaths::ReadWholeFile(path), expected.Bytes()));

    // Read back it is a campaign without a match, at its own file.
    LoadedSave loaded = LoadSave(path);
    EXPECT_FALSE(loaded.mGame);
    ASSERT_TRUE(loaded.mCampaign);
    EXPECT_EQ(loaded.mCampaign->GetFileName(), path);
    EXPECT_EQ(loaded.mCampaign->GetTotalStars(), 3);
    // Saving the reloaded campaign rewrites its own file with the same bytes.
    ASSERT_TRUE(Game::SaveGameCampaignProgressOnly(loaded.mCampaign.get()));
    EXPECT_TRUE(SameBytes(TestPaths::ReadWholeFile(path), expected.Bytes()));
}

namespace
{
    // The board of the fixture as a mission's map file holds it.
    LaidMatch MapFileBoard()
    {
        // The mission record is reset to a default LaidMission, so whatever LayMatchBlock takes
        // from it comes from the defaults and not from the fixture's mission.
        LaidMatch match = FixtureMatch();
        match.mMission = LaidMission();
        return match;
    }

    std::unique_ptr<MissionInfo> LayoutMission()
    {
        // The loaded MissionInfo is owned by the returned pointer; callers assert it is not null.
        return std::unique_ptr<MissionInfo>(MissionInfo::LoadFromMisFile(TestPaths::Fixture("files/layout.mis")));
    }

    std::unique_ptr<Game> LoadLayoutMap(const MissionInfo& mission)
    {
        Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
        // The decks are passed to LoadMap with new; the test below relies on LoadMap taking them
        // whether or not it succeeds.
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        return std::unique_ptr<Game>(Game::LoadMap(&mission, types, decks, GameOptions(), nullptr));
    }
}

TEST(MapFileLayoutTest, AMissionMapIsWrittenSetUpForTheFirstTurn)
{
    ScratchWorkingFolder folder("files-map-layout");
    folder.MakeFolder("data/missions");
    std::unique_ptr<MissionInfo> mission = LayoutMission();
    ASSERT_TRUE(mission);
    // The board is laid at the path the mission names, so LoadMap and SaveMap use that file.
    ASSERT_EQ(mission->GetMapFileName(), "data/missions/layout.map");

    LaidMatch board = MapFileBoard();
    Words laid;
    LayMatchBlock(laid, board);
    TestPaths::WriteWholeFile("data/missions/layout.map", laid.Bytes());

    std::unique_ptr<Game> game = LoadLayoutMap(*mission);
    ASSERT_TRUE(game);
    // Loading keeps the laid turn 3 and the axis as current team; only SaveMap resets them.
    EXPECT_EQ(game->GetCurrentTurnNumber(), 3);
    EXPECT_EQ(game->GetCurrentTeam(), TEAM_AXIS);
    ASSERT_TRUE(game->SaveMap());

    // The first team's first turn, set up: no unit has acted and none is
    // pinned down.
    LaidMatch setUp = board;
    // The expected file is the laid board with state, turn, team and each unit's moved, done and
    // suppression reset, and nothing else changed.
    setUp.mState = Game::STATE_START_TURN;
    setUp.mTurnNumber = 1;
    setUp.mCurrentTeam = TEAM_ALLIES;
    for (LaidUnit& unit : setUp.mUnits)
    {
        unit.mMoved = false;
        unit.mDone = false;
        unit.mSuppression = 0;
    }
    Words expected;
    LayMatchBlock(expected, setUp);
    EXPECT_TRUE(SameBytes(TestPaths::ReadWholeFile("data/missions/layout.map"), expected.Bytes()));
    // SaveMap resets the live game as well as the file, to turn 1 with the allies to move.
    EXPECT_EQ(game->GetCurrentTurnNumber(), 1);
    EXPECT_EQ(game->GetCurrentTeam(), TEAM_ALLIES);

    // Reloading the reset map and saving again must reproduce the same file, so a set-up map stays
    // unchanged.
    std::unique_ptr<Game> again = LoadLayoutMap(*mission);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetCurrentTurnNumber(), 1);
    EXPECT_EQ(again->GetCurrentTeam(), TEAM_ALLIES);
    ASSERT_TRUE(again->SaveMap());
    EXPECT_TRUE(SameBytes(TestPaths::ReadWholeFile("data/missions/layout.map"), expected.Bytes()));
}

TEST(MapFileLayoutTest, AnEditorMatchWritesTheNewMapAtTheFirstTurn)
{
    ScratchWorkingFolder folder("files-new-map");
    folder.MakeFolder("data/missions");
    std::unique_ptr<Game> game(Game::CreateNewMap(4, 3));
    // The command creates one axis flamethrower at tile (1, 1). The end turn makes the axis the
    // current team once the commands are flushed and the events delivered.
    game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_FLAMETHROWER, TEAM_AXIS, 1, 1));
    game->AddCommand(GameCommand::EndTurn());
    game->FlushCommands();
    DeliverEvents(*game);
    ASSERT_EQ(game->GetUnitCount(), 1);
    ASSERT_EQ(game->GetCurrentTeam(), TEAM_AXIS);

    ASSERT_TRUE(game->SaveMap());
    // Apart from the 4 by 3 size, the one unit and a next id of 1, the expected block keeps
    // LaidMatch's defaults. SaveMap must therefore write them even though the game has moved on to
    // the axis.
    LaidMatch expected;
    expected.SetSize(4, 3);
    LaidUnit flamethrower;
    flamethrower.mId = 0;
    flamethrower.mType = UNIT_TYPE_FLAMETHROWER;
    flamethrower.mTeam = TEAM_AXIS;
    flamethrower.mTileX = 1;
    flamethrower.mTileY = 1;
    flamethrower.mFaceDir = 0;
    flamethrower.mAmmo = 3;
    expected.Place(flamethrower);
    expected.mNextUnitId = 1;
    Words bytes;
    LayMatchBlock(bytes, expected);
    // A map made with CreateNewMap is saved to data/missions/new.map.
    EXPECT_TRUE(SameBytes(TestPaths::ReadWholeFile("data/missions/new.map"), bytes.Bytes()));
}

TEST(MapFileLayoutTest, NoMatchWithoutAMissionOrItsMapFile)
{
    ScratchWorkingFolder folder("files-no-map");
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
    // The decks go with the call either way; the sanitizer build sees any
    // that is lost.
    Deck* noMissionDecks[TEAM_COUNT] = {new Deck(), new Deck()};
    // No mission gives no game.
    EXPECT_EQ(Game::LoadMap(nullptr, types, noMissionDecks, GameOptions(), nullptr), nullptr);

    std::unique_ptr<MissionInfo> mission = LayoutMission();
    ASSERT_TRUE(mission);
    Deck* noFileDecks[TEAM_COUNT] = {new Deck(), new Deck()};
    // The mission's map file does not exist yet, so no game is made.
    EXPECT_EQ(Game::LoadMap(mission.get(), types, noFileDecks, GameOptions(), nullptr), nullptr);

    folder.MakeFolder("data/missions");
    Words block;
    LayMatchBlock(block, MapFileBoard());
    // A map file cut to its first 40 bytes must also give no game.
    TestPaths::WriteWholeFile("data/missions/layout.map", block.Bytes().substr(0, 40));
    Deck* damagedDecks[TEAM_COUNT] = {new Deck(), new Deck()};
    EXPECT_EQ(Game::LoadMap(mission.get(), types, damagedDecks, GameOptions(), nullptr), nullptr);
}
