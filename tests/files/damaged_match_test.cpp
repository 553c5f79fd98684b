/*
 * These tests feed matches that come from a save game or a network start to the program and
 * require any unsound one to be refused whole. Each DamagedMatchTest case copies a sound versus
 * match, changes one thing, and is tried both as a save file through LoadSave and as a network
 * start through StartReceiver. Further tests cut saves and starts at regular steps, load a match
 * whose counters sit at the MatchBounds limits and play two turn ends, and check what the guest
 * gets from a good start. StartReceiver sends the chosen bytes over a loopback pair, closes the
 * host end and hands the guest end to Game::ReceiveOverNetwork.
 */
#include "file_helpers.h"
#include "laid_out.h"

#include "data_stream/socket_data_stream.h"
#include "game/match_bounds.h"
#include "game/mission_info.h"
#include "support/loopback.h"
#include "support/test_paths.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A whole match that comes from outside, in a save game or from the other
// computer, is refused as a whole when any part of it could lead the match
// astray; nothing of it is kept and nothing stops the program.

namespace
{
    // A network match as the host sends it: the host's person plays team 0.
    LaidMatch SoundMatch()
    {
        return FixtureVersusMatch(0, 1);
    }

    std::string SaveBytes(const LaidMatch& match)
    {
        // The leading :: calls the global SaveBytes, which this local overload of the same name
        // would otherwise hide. Each damaged match is saved as a network versus match titled
        // "Title".
        return ::SaveBytes(match, "Title", "vs netgame");
    }

    // The joining side of a network start whose bytes the test chooses. The
    // host's side closes once it has sent them, so a start cut short ends
    // with the connection instead of waiting.
    class StartReceiver
    {
    public:
        StartReceiver() : mSockets(new Loopback::SocketPair()) {}

        // Both the loopback session and the socket pair must be up; tests assert this before
        // calling Receive.
        bool IsUp() const { return mNet.IsUp() && mSockets->IsConnected(); }

        std::unique_ptr<Game> Receive(const std::string& bytes)
        {
            EXPECT_TRUE(Loopback::SendAll(mSockets->Host(), bytes.data(), static_cast<int>(bytes.size())));
            // Closing the host end makes a cut start end at the end of the connection.
            mSockets->CloseHost();
            SocketDataStream* stream = new SocketDataStream(mSockets->TakeGuest());
            // The time-out bounds each read, so a start that never completes fails instead of
            // hanging the test.
            stream->SetTimeOut(1000);
            std::unique_ptr<Game> game(Game::ReceiveOverNetwork(stream));
            // The socket stays with the caller when the start is refused.
            if (!game)
                delete stream;
            return game;
        }

    private:
        // Members are destroyed in reverse order, so the sockets go before the session they run
        // on.
        Loopback::NetSession mNet;
        std::unique_ptr<Loopback::SocketPair> mSockets;
    };

    // Adds a copy of the fixture ship with id 10 at tile (1, 2), for the cases that need two
    // carriers.
    void PlaceSecondShip(LaidMatch& match)
    {
        LaidUnit ship = match.Unit(FIXTURE_SHIP);
        ship.mId = 10;
        ship.mTileX = 1;
        ship.mTileY = 2;
        match.Place(ship);
    }
}

struct DamagedMatchCase
{
    const char* mName;
    std::function<void(LaidMatch&)> mDamage;
};

// gtest prints a parameter with PrintTo when a case fails; without it a struct holding a
// std::function would be printed as raw bytes.
void PrintTo(const DamagedMatchCase& c, std::ostream* stream)
{
    *stream << c.mName;
}

class DamagedMatchTest : public ::testing::TestWithParam<DamagedMatchCase>
{
protected:
    // Each call starts from a fresh sound match, so no damage carries over between tests or
    // between the save and network paths.
    LaidMatch Damaged() const
    {
        LaidMatch match = SoundMatch();
        GetParam().mDamage(match);
        return match;
    }
};

TEST_P(DamagedMatchTest, FailsToLoadFromASaveGame)
{
    ScratchWorkingFolder folder("files-damaged-save");
    TestPaths::WriteWholeFile("damaged.sav", SaveBytes(Damaged()));
    LoadedSave loaded = LoadSave("damaged.sav");
    EXPECT_FALSE(loaded.mGame);
    // Refusal must keep nothing: no game and no campaign.
    EXPECT_FALSE(loaded.mCampaign);
}

TEST_P(DamagedMatchTest, IsRefusedAsANetworkStart)
{
    StartReceiver receiver;
    ASSERT_TRUE(receiver.IsUp());
    // The seed 77 only fills the start; the refusal must come from the damaged match.
    EXPECT_FALSE(receiver.Receive(NetworkStartBytes(Damaged(), 77)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMatchTest,
    ::testing::Values(
        DamagedMatchCase{"TwoUnitsShareAnId",
                         [](LaidMatch& m)
                         {
                             // The tank takes the ship's id and its tile (2, 1) names that id, so
                             // the duplicate id is the only fault.
                             m.Unit(FIXTURE_TANK).mId = FIXTURE_SHIP;
                             m.Tile(2, 1).mUnitId = FIXTURE_SHIP;
                         }},
        DamagedMatchCase{"CounterAtTheHighestId", [](LaidMatch& m) { m.mNextUnitId = FIXTURE_CARGO; }},
        DamagedMatchCase{"CounterBelowTheIds", [](LaidMatch& m) { m.mNextUnitId = FIXTURE_TANK + 1; }},
        DamagedMatchCase{"CounterBeyondTheLastId",
                         [](LaidMatch& m) { m.mNextUnitId = MatchBounds::MAX_NEXT_UNIT_ID + 1; }},
        DamagedMatchCase{"CounterAtTheLargestInt", [](LaidMatch& m) { m.mNextUnitId = INT_MAX; }},
        DamagedMatchCase{"NegativeCounterOnAnEmptyBoard",
                         [](LaidMatch& m)
                         {
                             // With no units and every tile cleared there is no id for the counter
                             // to clash with, yet a negative counter is still refused.
                             m.mUnits.clear();
                             for (LaidTile& tile : m.mTiles)
                                 tile.mUnitId = -1;
                             m.mNextUnitId = -1;
                         }},
        DamagedMatchCase{"CargoNamingNoUnit", [](LaidMatch& m) { m.Unit(FIXTURE_SHIP).mCargo.push_back(11); }},
        DamagedMatchCase{"CargoCarriedTwice",
                         [](LaidMatch& m)
                         {
                             PlaceSecondShip(m);
                             // The second ship moves onto (2, 2) and leaves (1, 2) empty; it is
                             // marked as carried by the first ship and also lists the fixture
                             // cargo, so two carriers name it.
                             m.Unit(10).mTileX = 2;
                             m.Tile(1, 2).mUnitId = -1;
                             m.Unit(10).mInTransport = true;
                             m.Unit(FIXTURE_SHIP).mCargo.push_back(10);
                             m.Unit(10).mCargo = {FIXTURE_CARGO};
                         }},
        DamagedMatchCase{"CarriersCarryingEachOther",
                         [](LaidMatch& m)
                         {
                             PlaceSecondShip(m);
                             m.Unit(10).mTileX = 2;
                             m.Tile(1, 2).mUnitId = -1;
                             // Both ships leave the board, each marked as carried and each listing
                             // the other, making a loop with no unit on a tile.
                             m.Tile(2, 2).mUnitId = -1;
                             m.Unit(10).mInTransport = true;
                             m.Unit(10).mCargo = {FIXTURE_SHIP};
                             m.Unit(FIXTURE_SHIP).mInTransport = true;
                             m.Unit(FIXTURE_SHIP).mCargo.push_back(10);
                         }},
        DamagedMatchCase{"CarriedUnitWithoutCarrier", [](LaidMatch& m) { m.Unit(FIXTURE_SHIP).mCargo.clear(); }},
        DamagedMatchCase{"TileNamingAMissingUnit", [](LaidMatch& m) { m.Tile(1, 1).mUnitId = 11; }},
        DamagedMatchCase{"TileNamingTheCargo", [](LaidMatch& m) { m.Tile(1, 1).mUnitId = FIXTURE_CARGO; }},
        DamagedMatchCase{"UnitMissingFromItsTile", [](LaidMatch& m) { m.Tile(2, 1).mUnitId = -1; }},
        DamagedMatchCase{"UnitCountBeyondWhatTheBoardHolds",
                         [](LaidMatch& m) { m.mUnitCountWord = m.mTileCountX * m.mTileCountY * 3 + 1; }},
        DamagedMatchCase{"UnitCountOfTwoBillion", [](LaidMatch& m) { m.mUnitCountWord = 0x7FFFFFFF; }},
        DamagedMatchCase{"StateBattleResult", [](LaidMatch& m) { m.mState = 3; }},
        DamagedMatchCase{"StateMissionOver", [](LaidMatch& m) { m.mState = 4; }},
        DamagedMatchCase{"CurrentTeamNobody", [](LaidMatch& m) { m.mCurrentTeam = 2; }},
        DamagedMatchCase{"PlayerForNobodysTeam", [](LaidMatch& m) { m.mPlayers[1].mTeam = 2; }},
        DamagedMatchCase{"PlayerForTeamMinusOne", [](LaidMatch& m) { m.mPlayers[1].mTeam = -1; }},
        DamagedMatchCase{"PlayersInTheWrongOrder", [](LaidMatch& m) { std::swap(m.mPlayers[0], m.mPlayers[1]); }},
        DamagedMatchCase{"PlayerOfTypeThree", [](LaidMatch& m) { m.mPlayers[0].mType = 3; }},
        DamagedMatchCase{"PlayerOfTypeMinusOne", [](LaidMatch& m) { m.mPlayers[1].mType = -1; }},
        DamagedMatchCase{"CardOfNoKind", [](LaidMatch& m) { m.mPlayers[1].mDeck = {{"Joker", 0}}; }},
        DamagedMatchCase{"MoreUnlocksThanAMissionHolds",
                         [](LaidMatch& m) { m.mMission.mUnlocks.assign(MissionInfo::MAX_UNLOCKS + 1, "Coast"); }},
        DamagedMatchCase{"MapFileAboveData", [](LaidMatch& m) { m.mMission.mMapFileName = "../valley.map"; }},
        DamagedMatchCase{"MapFileClimbingOutOfData",
                         [](LaidMatch& m) { m.mMission.mMapFileName = "data/missions/../../valley.map"; }},
        DamagedMatchCase{"MapFileClimbingOutWithBackslashes",
                         [](LaidMatch& m) { m.mMission.mMapFileName = "data\\..\\..\\valley.map"; }},
        DamagedMatchCase{"AbsoluteScriptFile", [](LaidMatch& m) { m.mMission.mScriptFileName = "/etc/passwd"; }},
        DamagedMatchCase{"ScriptFileBesideData",
                         [](LaidMatch& m) { m.mMission.mScriptFileName = "database/valley.txt"; }},
        DamagedMatchCase{"TutorialFileEndingInDotDot",
                         [](LaidMatch& m) { m.mMission.mTutorialFileName = "data/missions/.."; }},
        // Numbers that no match reaches, which the turns' sums would take
        // past the ends of int.
        DamagedMatchCase{"MoneyAtTheLargestInt", [](LaidMatch& m) { m.mPlayers[0].mMoney = INT_MAX; }},
        DamagedMatchCase{"MoneyBeyondTheBound", [](LaidMatch& m) { m.mPlayers[1].mMoney = 1000000001; }},
        DamagedMatchCase{"NegativeMoney", [](LaidMatch& m) { m.mPlayers[1].mMoney = -1; }},
        DamagedMatchCase{"CardStateThree", [](LaidMatch& m) { m.mPlayers[1].mDeck[0].second = 3; }},
        DamagedMatchCase{"CardStateMinusOne", [](LaidMatch& m) { m.mPlayers[1].mDeck[1].second = -1; }},
        DamagedMatchCase{"ElapsedTurnsAtTheSmallestInt", [](LaidMatch& m) { m.mStats[0] = INT_MIN; }},
        DamagedMatchCase{"ElapsedTurnsBeyondAnyTurn", [](LaidMatch& m) { m.mStats[0] = 1000001; }},
        DamagedMatchCase{"NegativeDamageDone", [](LaidMatch& m) { m.mStats[1] = -1; }},
        DamagedMatchCase{"KillsAtTheLargestInt", [](LaidMatch& m) { m.mStats[4] = INT_MAX; }},
        DamagedMatchCase{"TurnAtTheLargestInt", [](LaidMatch& m) { m.mTurnNumber = INT_MAX; }},
        DamagedMatchCase{"TurnAtTheSmallestInt", [](LaidMatch& m) { m.mTurnNumber = INT_MIN; }},
        DamagedMatchCase{"TurnZero", [](LaidMatch& m) { m.mTurnNumber = 0; }},
        DamagedMatchCase{"TurnLimitAtTheLargestInt", [](LaidMatch& m) { m.mMission.mTurnLimit = INT_MAX; }},
        DamagedMatchCase{"StartingMoneyAtTheLargestInt",
                         [](LaidMatch& m) { m.mMission.mStartingMoney[0] = INT_MAX; }},
        DamagedMatchCase{"SpeedStarTurnsAtTheLargestInt",
                         [](LaidMatch& m) { m.mMission.mTurnsForMaxSpeedStars = INT_MAX; }},
        DamagedMatchCase{"TechniqueRatioBelowZero",
                         [](LaidMatch& m) { m.mMission.mRatioForMaxTechniqueStars = -1; }},
        DamagedMatchCase{"FlagAtTheSmallestInt", [](LaidMatch& m) { m.mMission.mFlagX = INT_MIN; }},
        DamagedMatchCase{"FlagBelowTheCampaignMap",
                         [](LaidMatch& m) { m.mMission.mFlagY = MissionInfo::CAMPAIGN_MAP_HEIGHT; }},
        DamagedMatchCase{"TurnLimitBeyondTheLastTurnItCouldPass",
                         [](LaidMatch& m) { m.mMission.mTurnLimit = MatchBounds::MAX_TURN; }},
        DamagedMatchCase{"AmmunitionAtTheSmallestInt", [](LaidMatch& m) { m.Unit(FIXTURE_TANK).mAmmo = INT_MIN; }},
        DamagedMatchCase{"AmmunitionBeyondAnyGun", [](LaidMatch& m) { m.Unit(FIXTURE_TANK).mAmmo = 100; }}),
    [](const ::testing::TestParamInfo<DamagedMatchCase>& info) { return info.param.mName; });

// A long match may stand at the ends of what the match counts; it loads,
// plays on without leaving them, and what it saves loads again.
TEST(MatchAtTheBoundsTest, LoadsPlaysOnAndSavesWithinThem)
{
    ScratchWorkingFolder folder("files-match-at-the-bounds");
    LaidMatch match = SoundMatch();
    match.mPlayers[0].mMoney = MatchBounds::MAX_MONEY;
    match.mPlayers[1].mMoney = MatchBounds::MAX_MONEY;
    match.mTurnNumber = MatchBounds::MAX_TURN;
    match.mMission.mTurnLimit = MatchBounds::MAX_TURN_LIMIT;
    match.mMission.mTurnsForMaxSpeedStars = MatchBounds::MAX_TURN;
    match.mMission.mRatioForMaxTechniqueStars = MatchBounds::MAX_TECHNIQUE_RATIO;
    match.mStats[0] = MatchBounds::MAX_TURN;
    match.mStats[1] = MatchBounds::MAX_DAMAGE_DONE;
    match.mStats[2] = MatchBounds::MAX_KILLS;
    // Every counter the bounds allow is set to its limit at once, with the tank's ammunition at
    // its lowest allowed value.
    match.Unit(FIXTURE_TANK).mAmmo = MatchBounds::MIN_AMMO_COUNT;
    TestPaths::WriteWholeFile("bounds.sav", SaveBytes(match));
    LoadedSave loaded = LoadSave("bounds.sav");
    ASSERT_TRUE(loaded.mGame);
    Game& game = *loaded.mGame;

    // The axis ends its turn; the allies' turn brings the city's income.
    int turnsEnded = 0;
    // An end turn is issued only when a turn is in progress and no events wait, twice. The cap of
    // 200 updates makes a stuck game fail instead of spinning.
    for (int update = 0; update < 200 && turnsEnded < 2; ++update)
    {
        game.Update(true);
        if (game.GetCurrentState() == Game::STATE_TURN_IN_PROGRESS && game.GetOutgoingEventQueue()->IsEmpty())
        {
            game.AddCommand(GameCommand::EndTurn());
            game.FlushCommands();
            ++turnsEnded;
        }
    }
    // Runs on until the next turn is in progress, so income and counters have been applied before
    // checking.
    for (int update = 0; update < 200 && game.GetCurrentState() != Game::STATE_TURN_IN_PROGRESS; ++update)
        game.Update(true);
    ASSERT_EQ(turnsEnded, 2);
    // After two turn ends, including the allies' income, the turn, money and elapsed turns all
    // still stand at their bounds.
    EXPECT_EQ(game.GetCurrentTurnNumber(), MatchBounds::MAX_TURN);
    EXPECT_EQ(game.GetTeamMoney(TEAM_ALLIES), MatchBounds::MAX_MONEY);
    EXPECT_EQ(game.GetGameStats().GetElapsedTurns(), MatchBounds::MAX_TURN);

    ASSERT_TRUE(game.CanSave());
    ASSERT_TRUE(game.OverwriteSaveGame("again.sav", "Again"));
    LoadedSave again = LoadSave("again.sav");
    ASSERT_TRUE(again.mGame);
    EXPECT_EQ(again.mGame->GetCurrentTurnNumber(), MatchBounds::MAX_TURN);
}

TEST(DamagedSaveGameTest, EveryCutFailsWithoutKeepingAnything)
{
    ScratchWorkingFolder folder("files-cut-save");
    const std::string bytes = SaveBytes(SoundMatch());
    TestPaths::WriteWholeFile("whole.sav", bytes);
    ASSERT_TRUE(LoadSave("whole.sav").mGame);
    // Every prefix shorter than the file, in steps of 4 and starting at length 0, must give
    // nothing; the length is printed with any failure.
    for (size_t length = 0; length < bytes.size(); length += 4)
    {
        TestPaths::WriteWholeFile("cut.sav", bytes.substr(0, length));
        LoadedSave loaded = LoadSave("cut.sav");
        EXPECT_FALSE(loaded.mGame) << length;
        EXPECT_FALSE(loaded.mCampaign) << length;
    }
}

// A campaign battle cut anywhere, in its campaign or in its match, gives
// nothing: a campaign alone would pass for a save of the campaign without a
// battle, and the mission under way would be lost without a word.
TEST(DamagedSaveGameTest, ACutCampaignBattleGivesNeitherMatchNorCampaign)
{
    ScratchWorkingFolder folder("files-cut-campaign");
    Words campaign;
    LayCampaign(campaign, FixtureCampaign());
    Words words;
    LaySaveHeader(words, "Title", "Ridge", "campaign", true, true);
    // The header's size marks where the campaign record starts. Laying it through Raw lets the
    // test know where the record ends.
    const size_t campaignStart = words.Bytes().size();
    words.Raw(campaign.Bytes());
    LayWholeMatch(words, FixtureMatch());
    const std::string bytes = words.Bytes();
    TestPaths::WriteWholeFile("whole.sav", bytes);
    {
        LoadedSave whole = LoadSave("whole.sav");
        ASSERT_TRUE(whole.mGame);
        ASSERT_TRUE(whole.mCampaign);
        EXPECT_EQ(whole.mCampaign.get(), whole.mGame->GetCampaignProgress());
    }
    // campaignEnd only labels failures whose cut falls inside the match.
    const size_t campaignEnd = campaignStart + campaign.Bytes().size();
    for (size_t length = 0; length < bytes.size(); length += 4)
    {
        TestPaths::WriteWholeFile("cut.sav", bytes.substr(0, length));
        LoadedSave loaded = LoadSave("cut.sav");
        EXPECT_FALSE(loaded.mGame) << length;
        EXPECT_FALSE(loaded.mCampaign) << length << (length >= campaignEnd ? " (in the match)" : "");
    }
}

TEST(DamagedSaveGameTest, AHeaderStringLongerThanTheFileFails)
{
    ScratchWorkingFolder folder("files-long-title");
    std::string bytes = SaveBytes(SoundMatch());
    // Overwrites the first four bytes so that the header's first string claims far more bytes than
    // the file holds.
    bytes.replace(0, 4, std::string("\x7F\xFF\xFF\xFF", 4));
    TestPaths::WriteWholeFile("long.sav", bytes);
    LoadedSave loaded = LoadSave("long.sav");
    EXPECT_FALSE(loaded.mGame);
    std::string title, missionName, gameType;
    EXPECT_FALSE(Game::GetSaveGameHeader("long.sav", title, missionName, gameType));
}

TEST(DamagedSaveGameTest, AFileThatIsNotThereGivesNothing)
{
    ScratchWorkingFolder folder("files-missing-save");
    // The pointer is preset to a non-null address that is never dereferenced. That way the check
    // below shows LoadGame itself writes null on failure.
    CampaignProgress* campaign = reinterpret_cast<CampaignProgress*>(&folder);
    EXPECT_EQ(Game::LoadGame("missing.sav", &campaign), nullptr);
    EXPECT_EQ(campaign, nullptr);
}

struct PlayerTypesCase
{
    const char* mName;
    int mAlliesType;
    int mAxisType;
};

class NetworkStartPlayersTest : public ::testing::TestWithParam<PlayerTypesCase>
{
};

// Only a match between the two people can be joined; the computer plays no
// side of a network match.
TEST_P(NetworkStartPlayersTest, AreOneLocalAndOneRemotePerson)
{
    StartReceiver receiver;
    ASSERT_TRUE(receiver.IsUp());
    EXPECT_FALSE(
        receiver.Receive(NetworkStartBytes(FixtureVersusMatch(GetParam().mAlliesType, GetParam().mAxisType), 5)));
}

INSTANTIATE_TEST_SUITE_P(Refused, NetworkStartPlayersTest,
                         ::testing::Values(PlayerTypesCase{"HostAgainstComputer", 0, 2},
                                           PlayerTypesCase{"ComputerAgainstGuest", 2, 1},
                                           PlayerTypesCase{"TwoComputers", 2, 2},
                                           PlayerTypesCase{"TwoHostPeople", 0, 0},
                                           PlayerTypesCase{"TwoGuests", 1, 1}),
                         [](const ::testing::TestParamInfo<PlayerTypesCase>& info) { return info.param.mName; });

TEST(NetworkStartTest, TheGuestGetsTheHostsMatchWithThePeopleSwapped)
{
    StartReceiver receiver;
    ASSERT_TRUE(receiver.IsUp());
    const int seed = 123456;
    std::unique_ptr<Game> game = receiver.Receive(NetworkStartBytes(FixtureVersusMatch(1, 0), seed));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->GetPlayer(TEAM_ALLIES)->GetType(), Player::TYPE_LOCAL_USER);
    EXPECT_EQ(game->GetPlayer(TEAM_AXIS)->GetType(), Player::TYPE_REMOTE_USER);
    EXPECT_TRUE(game->IsNetworkGame());
    EXPECT_EQ(game->GetCampaignProgress(), nullptr);
    // The guest keeps the host's turn 3 and three units.
    EXPECT_EQ(game->GetCurrentTurnNumber(), 3);
    EXPECT_EQ(game->GetUnitCount(), 3);

    // The draws that follow are the host's draws after its seeding.
    std::vector<int> draws;
    // These draws come right after Receive. Reseeding with the sent seed and drawing again must
    // repeat them, so Receive leaves the generator exactly as SeedRandom(seed) does.
    for (int draw = 0; draw < 8; ++draw)
        draws.push_back(RandomBetween(0, 1000000));
    SeedRandom(seed);
    for (int draw = 0; draw < 8; ++draw)
        EXPECT_EQ(RandomBetween(0, 1000000), draws[static_cast<size_t>(draw)]) << draw;
}

TEST(NetworkStartTest, EveryCutStartIsRefused)
{
    const std::string bytes = NetworkStartBytes(SoundMatch(), 9);
    // Each cut, in steps of 52 bytes from 0, gets a fresh receiver, since Receive closes the host
    // end of its pair.
    for (size_t length = 0; length < bytes.size(); length += 52)
    {
        StartReceiver receiver;
        ASSERT_TRUE(receiver.IsUp());
        EXPECT_FALSE(receiver.Receive(bytes.substr(0, length))) << length;
    }
}
