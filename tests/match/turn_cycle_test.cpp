/*
 * Runs single matches without a network to check the turn cycle. Each turn change opens with
 * TurnReady and then TurnStarted, one event per update, and a queued command is applied only after
 * the events before it are delivered. Updates without advance still show chat but apply nothing.
 * FlushCommands applies queued commands at once until a pause stops it, and an unpaused match goes
 * on where it stopped. Matches are started from the versus fixture with a MatchBuilder block.
 * Further tests cover unit sorting at the turn start, look-ups by id and tile, cleared turn flags,
 * the fog option per mission and starting money.
 */
#include "chat_recorder.h"
#include "pausing_stand_in.h"
#include "support/game_event_log.h"
#include "support/match_builder.h"

#include "game/game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    // Event names, in the order one or more updates delivered them.
    typedef std::vector<std::string> Names;

    class TurnCycleTest : public ::testing::Test
    {
    protected:
        // Starts the fixture mission with the given player types and block, then attaches the
        // event log. An ASSERT failure here returns only from this helper; the test body goes on,
        // and mGame may be null.
        void Start(Player::Type alliesType, Player::Type axisType, const MatchBuilder& block)
        {
            mMission = LoadFixtureMission("match/versus.mis");
            ASSERT_TRUE(mMission);
            mGame = StartMission(*mMission, alliesType, axisType, block.BlockBytes());
            ASSERT_TRUE(mGame);
            mRecorder.reset(new GameEventLog(*mGame));
        }

        void StartHotseat()
        {
            // A 10 by 8 block with one allied infantry and one axis tank, both sides local users:
            // a hotseat match.
            MatchBuilder block(10, 8);
            block.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
            block.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 6, 5);
            Start(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER, block);
        }

        // Runs one update and returns the names it delivered. With advance false, commands and
        // events are held back.
        Names Update(bool advance = true) { return UpdateAndTake(*mGame, *mRecorder, advance); }

        // Runs updates until the match has surely applied and shown
        // everything.
        Names UpdateUntilQuiet()
        {
            // Twenty frames are taken as enough; the names from all of them come back together.
            for (int frame = 0; frame < 20; ++frame)
                mGame->Update(true);
            return mRecorder->TakeNames();
        }

        std::unique_ptr<MissionInfo> mMission;
        std::unique_ptr<Game> mGame;
        std::unique_ptr<GameEventLog> mRecorder;
    };
}

TEST(EditorMatchTest, AnnouncesTheMissionThenSetsUpAndStartsTheFirstTurn)
{
    // A new editor map starts one state earlier than a mission start, at STATE_SET_UP_TURN. It has
    // no mission, no units and no money, the allies are a local user and the axis is a computer.
    std::unique_ptr<Game> game(Game::CreateNewMap(10, 8));
    GameEventLog recorder(*game);
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_SET_UP_TURN);
    EXPECT_EQ(game->GetMissionInfo(), nullptr);
    EXPECT_EQ(game->GetUnitCount(), 0);
    EXPECT_EQ(game->GetPlayer(TEAM_ALLIES)->GetType(), Player::TYPE_LOCAL_USER);
    EXPECT_EQ(game->GetPlayer(TEAM_AXIS)->GetType(), Player::TYPE_CPU);
    EXPECT_EQ(game->GetTeamMoney(TEAM_ALLIES), 0);

    // The first update gives MissionReady with the state unchanged. The second gives TurnReady and
    // moves to STATE_START_TURN. The third gives TurnStarted and moves to STATE_TURN_IN_PROGRESS
    // for the allies in turn 1. A fourth delivers nothing.
    EXPECT_EQ(UpdateAndTake(*game, recorder), Names({"MissionReady"}));
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_SET_UP_TURN);
    EXPECT_EQ(UpdateAndTake(*game, recorder), Names({"TurnReady"}));
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_START_TURN);
    EXPECT_EQ(UpdateAndTake(*game, recorder), Names({"TurnStarted"}));
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
    EXPECT_EQ(game->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(game->GetCurrentTurnNumber(), 1);
    EXPECT_EQ(UpdateAndTake(*game, recorder), Names());
}

// The whole order of a mission start and two turn changes, one event per
// update, as the battle screen sees it.
TEST_F(TurnCycleTest, MissionStartAndTurnChangesDeliverTheirEventsInOrder)
{
    // A mission start is already at STATE_START_TURN, so the first update gives TurnReady, not
    // MissionReady.
    StartHotseat();
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_START_TURN);

    EXPECT_EQ(Update(), Names({"TurnReady"}));
    EXPECT_EQ(Update(), Names({"TurnStarted"}));
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
    EXPECT_EQ(Update(), Names());

    // Ending the allies' turn changes the team to axis along with TurnReady, but the turn number
    // stays 1.
    mGame->AddCommand(GameCommand::EndTurn());
    EXPECT_EQ(Update(), Names({"TurnReady"}));
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_START_TURN);
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(mGame->GetCurrentTurnNumber(), 1);
    EXPECT_EQ(Update(), Names({"TurnStarted"}));
    EXPECT_EQ(Update(), Names());

    // Ending the axis turn starts turn 2 for the allies, and the elapsed turns go from 0 to 1.
    mGame->AddCommand(GameCommand::EndTurn());
    EXPECT_EQ(Update(), Names({"TurnReady"}));
    EXPECT_EQ(Update(), Names({"TurnStarted"}));
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(mGame->GetCurrentTurnNumber(), 2);
    EXPECT_EQ(mGame->GetGameStats().GetElapsedTurns(), 1);
}

TEST_F(TurnCycleTest, OnlyTheEndOfTheSecondTeamsTurnRaisesTheTurnNumber)
{
    StartHotseat();
    UpdateUntilQuiet();
    // Each row is the state after one more end of turn from the settled start. The allies' end
    // gives the axis turn 1 with 0 elapsed; the axis end gives the allies turn 2 with 1 elapsed;
    // and so on. Only the axis end, the second team's, raises both counts.
    const struct
    {
        Team mTeamAfter;
        int mTurnAfter;
        int mElapsedAfter;
    } expected[] = {{TEAM_AXIS, 1, 0}, {TEAM_ALLIES, 2, 1}, {TEAM_AXIS, 2, 1}, {TEAM_ALLIES, 3, 2}};
    for (const auto& step : expected)
    {
        mGame->AddCommand(GameCommand::EndTurn());
        UpdateUntilQuiet();
        EXPECT_EQ(mGame->GetCurrentTeam(), step.mTeamAfter);
        EXPECT_EQ(mGame->GetCurrentTurnNumber(), step.mTurnAfter);
        EXPECT_EQ(mGame->GetGameStats().GetElapsedTurns(), step.mElapsedAfter);
    }
}

TEST_F(TurnCycleTest, WithoutAdvanceChatStillArrivesButNothingIsAppliedOrShown)
{
    StartHotseat();
    ChatRecorder chat(*mGame);
    mGame->AddChatEvent(ChatEvent::Say("hello", TEAM_AXIS));
    mGame->AddCommand(GameCommand::EndTurn());

    // With advance false, the chat line is shown, but neither the pending TurnReady nor the end of
    // turn goes ahead, so the state stays STATE_START_TURN.
    EXPECT_EQ(Update(false), Names());
    ASSERT_EQ(chat.GetLines().size(), 1u);
    EXPECT_EQ(chat.GetLines()[0].mText, "hello");
    EXPECT_EQ(chat.GetLines()[0].mTeam, TEAM_AXIS);
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_START_TURN);

    // What was held back comes in order once the match may advance again:
    // the command waits for the turn start to be shown.
    EXPECT_EQ(Update(), Names({"TurnReady"}));
    EXPECT_EQ(Update(), Names({"TurnStarted"}));
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_ALLIES);
    // The end of turn is applied only once TurnStarted has been delivered, which gives the axis
    // TurnReady.
    EXPECT_EQ(Update(), Names({"TurnReady"}));
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_AXIS);
}

TEST_F(TurnCycleTest, TwoQueuedCommandsAreAppliedInDifferentFramesAfterTheEventsOfTheFirst)
{
    StartHotseat();
    UpdateUntilQuiet();
    mGame->AddCommand(GameCommand::EndTurn());
    mGame->AddCommand(GameCommand::EndTurn());

    // The first end of turn is applied with its TurnReady. The second waits until TurnStarted is
    // delivered, so the team stays axis for one more frame before going to the allies in turn 2.
    EXPECT_EQ(Update(), Names({"TurnReady"}));
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(Update(), Names({"TurnStarted"}));
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(Update(), Names({"TurnReady"}));
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(mGame->GetCurrentTurnNumber(), 2);
}

TEST_F(TurnCycleTest, FlushCommandsAppliesEveryQueuedCommand)
{
    StartHotseat();
    mGame->AddCommand(GameCommand::EndTurn());
    mGame->AddCommand(GameCommand::EndTurn());
    // Both ends of turn are applied in this one call. Each TurnReady and TurnStarted is delivered
    // before the next command, and the run ends at the second command's TurnReady.
    mGame->FlushCommands();
    EXPECT_EQ(mRecorder->TakeNames(), Names({"TurnReady", "TurnStarted", "TurnReady", "TurnStarted", "TurnReady"}));
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(mGame->GetCurrentTurnNumber(), 2);
    // The last command's first event was delivered with it; the rest waits.
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_START_TURN);
    EXPECT_EQ(Update(), Names({"TurnStarted"}));
}

// A flush that met an event the screen stops for would otherwise deliver
// the next state-opening event while the first is still waiting to be shown.
TEST_F(TurnCycleTest, APausedMatchAppliesAndDeliversNothingEvenWhenFlushedUntilItRunsAgain)
{
    StartHotseat();
    UpdateUntilQuiet();
    // The turn banner stops the match.
    PausingStandIn<GameEvent::TurnReady> banner(*mGame);
    ChatRecorder chat(*mGame);
    mGame->AddCommand(GameCommand::EndTurn());
    mGame->AddCommand(GameCommand::EndTurn());

    mGame->FlushCommands();
    EXPECT_EQ(mRecorder->TakeNames(), Names({"TurnReady"}));
    EXPECT_TRUE(mGame->IsPaused());
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_START_TURN);
    // Paused, it still hears chat, but neither applies nor delivers.
    mGame->AddChatEvent(ChatEvent::Say("still here", TEAM_AXIS));
    // A second flush while paused changes nothing.
    mGame->FlushCommands();
    // Five advancing updates deliver no event while paused, yet the chat line is shown.
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(Update(), Names()) << "frame " << frame;
    ASSERT_EQ(chat.GetLines().size(), 1u);
    EXPECT_EQ(chat.GetLines()[0].mText, "still here");
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_START_TURN);

    // Each time it runs again it goes on where it stopped: the second end
    // of turn was delayed, not dropped.
    mGame->SetPaused(false);
    // The axis TurnStarted is delivered. The next update applies the held end of turn, whose
    // TurnReady pauses the match again.
    EXPECT_EQ(Update(), Names({"TurnStarted"}));
    EXPECT_EQ(Update(), Names({"TurnReady"}));
    EXPECT_TRUE(mGame->IsPaused());
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(mGame->GetCurrentTurnNumber(), 2);
    mGame->SetPaused(false);
    // Unpaused again, only the allies' TurnStarted is left.
    EXPECT_EQ(UpdateUntilQuiet(), Names({"TurnStarted"}));
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
}

TEST_F(TurnCycleTest, TheComputerThinksOnlyWhenNothingWaits)
{
    MatchBuilder block(10, 8);
    block.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    // The axis is a computer with no units; the allies have one infantry.
    Start(Player::TYPE_LOCAL_USER, Player::TYPE_CPU, block);
    UpdateUntilQuiet();

    mGame->AddCommand(GameCommand::EndTurn());
    EXPECT_EQ(Update(), Names({"TurnReady"}));
    EXPECT_EQ(Update(), Names({"TurnStarted"}));
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_AXIS);
    // Nothing waits now: the computer thinks one step a frame (it has no
    // unit to move and nothing to buy) until it ends its turn, which is
    // applied in the frame after.
    int quietFrames = 0;
    // At most 100 frames are tried, so a computer that never ends its turn fails the test instead
    // of hanging it. A frame with the axis still current must deliver nothing; the frame in which
    // the team changes delivers TurnReady.
    for (; quietFrames < 100 && mGame->GetCurrentTeam() == TEAM_AXIS; ++quietFrames)
    {
        const std::vector<std::string> names = Update();
        if (mGame->GetCurrentTeam() == TEAM_AXIS)
            EXPECT_EQ(names, Names());
        else
            EXPECT_EQ(names, Names({"TurnReady"}));
    }
    // quietFrames also counts the frame of the change, so a value above 1 needs at least one quiet
    // thinking frame before the end of turn is applied.
    EXPECT_GT(quietFrames, 1);
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(Update(), Names({"TurnStarted"}));
    // A person's turn: nobody adds anything.
    EXPECT_EQ(Update(), Names());
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(mGame->GetCurrentTurnNumber(), 2);
}

TEST_F(TurnCycleTest, TheTurnStartSortsUnitsByRowThenColumn)
{
    MatchBuilder block(10, 8);
    const UnitId lowRight = block.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 7, 5);
    const UnitId topRight = block.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 1);
    const UnitId ship = block.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 3, 5);
    const UnitId cargo = block.AddCargo(UNIT_TYPE_INFANTRY, ship);
    const UnitId topLeft = block.AddUnit(UNIT_TYPE_SNIPER, TEAM_ALLIES, 2, 1);
    Start(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER, block);

    // Before the turn starts the list is in the order of the block.
    ASSERT_EQ(mGame->GetUnitCount(), 5);
    // lowRight was added first, so it leads the list before sorting.
    EXPECT_EQ(mGame->GetUnitByIndex(0)->GetUnitId(), lowRight);

    UpdateUntilQuiet();
    // Rows come first. topLeft (2,1) and topRight (6,1) share row 1 and sort by column, 2 then 6.
    // In row 5, the ship (3,5) comes before lowRight (7,5), and the cargo follows its ship
    // directly.
    const UnitId expected[] = {topLeft, topRight, ship, cargo, lowRight};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(mGame->GetUnitByIndex(index)->GetUnitId(), expected[index]) << index;
}

TEST_F(TurnCycleTest, UnitsAreFoundByIdAndByTile)
{
    MatchBuilder block(10, 8);
    const UnitId ship = block.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 3, 5);
    const UnitId cargo = block.AddCargo(UNIT_TYPE_INFANTRY, ship);
    Start(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER, block);

    // The cargo is found by id even though it is carried. Tile (3,5) gives the ship, not its
    // cargo.
    ASSERT_NE(mGame->GetUnit(cargo), nullptr);
    EXPECT_EQ(mGame->GetUnit(cargo)->GetUnitType(), UNIT_TYPE_INFANTRY);
    ASSERT_NE(mGame->GetUnit(3, 5), nullptr);
    EXPECT_EQ(mGame->GetUnit(3, 5)->GetUnitId(), ship);
    // An empty tile, column -1, row 80 outside the 10 by 8 map, an id never handed out and
    // INVALID_UNIT_ID all give null.
    EXPECT_EQ(mGame->GetUnit(4, 5), nullptr);
    EXPECT_EQ(mGame->GetUnit(-1, 5), nullptr);
    EXPECT_EQ(mGame->GetUnit(3, 80), nullptr);
    EXPECT_EQ(mGame->GetUnit(UnitId(42)), nullptr);
    EXPECT_EQ(mGame->GetUnit(INVALID_UNIT_ID), nullptr);
}

TEST_F(TurnCycleTest, TheTurnSetUpClearsEveryUnitsTurnFlags)
{
    MatchBuilder block(10, 8);
    const UnitId tank = block.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4);
    // These flags are set on the block's unit before the match starts.
    block.GetUnit(tank).SetHasMovedThisTurn(true);
    block.GetUnit(tank).SetIsDoneTurn(true);
    block.GetUnit(tank).SetSuppression(3);
    Start(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER, block);

    // They are already cleared when the started match is handed back, before any update.
    const Unit* unit = mGame->GetUnit(tank);
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->HasMovedThisTurn());
    EXPECT_FALSE(unit->IsDoneTurn());
    EXPECT_EQ(unit->GetSuppression(), 0);
}

struct FogCase
{
    const char* mMission;
    bool mOptionGiven;
    bool mFogExpected;
};

class MissionFogTest : public ::testing::TestWithParam<FogCase>
{
};

TEST_P(MissionFogTest, OnlyVersusMatchesKeepTheFogOptionTheyAreGiven)
{
    // Each mission fixture is started with the given fog option and a CPU axis.
    std::unique_ptr<MissionInfo> mission = LoadFixtureMission(std::string("match/") + GetParam().mMission);
    ASSERT_TRUE(mission);
    GameOptions options;
    options.SetFogOfWar(GetParam().mOptionGiven);
    MatchBuilder block(10, 8);
    std::unique_ptr<Game> game =
        StartMission(*mission, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, block.BlockBytes(), options);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->GetGameOptions().GetFogOfWar(), GetParam().mFogExpected);
}

// Versus keeps false and true as given. The campaign fixture turns fog on despite a false option,
// and the tutorial turns it off despite a true one.
INSTANTIATE_TEST_SUITE_P(Missions, MissionFogTest,
                         ::testing::Values(FogCase{"versus.mis", false, false}, FogCase{"versus.mis", true, true},
                                           FogCase{"campaign.mis", false, true},
                                           FogCase{"tutorial.mis", true, false}));

TEST_F(TurnCycleTest, EachTeamStartsWithTheMissionsMoney)
{
    StartHotseat();
    // The fixture mission gives 5000 to the allies and 3000 to the axis. A match started this way
    // is not a network game.
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), 5000);
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_AXIS), 3000);
    EXPECT_EQ(mGame->GetMissionInfo()->GetName(), "Test Versus");
    EXPECT_FALSE(mGame->IsNetworkGame());
    EXPECT_FALSE(mGame->IsDisconnected());
}
