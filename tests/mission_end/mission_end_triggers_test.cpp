#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include "game/campaign_progress.h"
#include "game/game.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "game/mission_info.h"
#include "game/team.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
    typedef std::vector<std::string> Lines;

    // A mission of the user (team 0) against a second person, so that no
    // computer acts between the test's commands, with a script of the
    // test's own under its data/ folder.
    class MissionEndTriggersTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            mFolder = TestPaths::MakeScratchFolder(std::string("mission-end-triggers-") + test->name());
            std::filesystem::create_directories(mFolder + "/data/scripts");
            mWorkingFolder.reset(new ScopedWorkingFolder(mFolder));
            mBoard.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
            mBoard.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 6, 6);
        }

        void TearDown() override
        {
            mLog.reset();
            mGame.reset();
            mWorkingFolder.reset();
        }

        // Starts the mission and settles it; gives every line logged.
        Lines Start(const std::string& script, Player::Type axisType = Player::TYPE_LOCAL_USER, int turnLimit = 0,
                    CampaignProgress* campaign = nullptr)
        {
            TestPaths::WriteWholeFile(mFolder + "/data/scripts/test.txt", script);
            TestMissionValues mission;
            mission.mType = campaign ? "campaign" : "versus";
            mission.mScript = "data/scripts/test.txt";
            mission.mTurnLimit = turnLimit;
            mGame = mBoard.LoadTestMission(Player::TYPE_LOCAL_USER, axisType, mission, TestStatsValues(), campaign);
            if (!mGame)
                return Lines{"no match"};
            mLog.reset(new GameEventLog(*mGame));
            return Settle(*mGame, *mLog);
        }

        std::string mFolder;
        std::unique_ptr<ScopedWorkingFolder> mWorkingFolder;
        MatchBuilder mBoard{10, 10};
        std::unique_ptr<Game> mGame;
        std::unique_ptr<GameEventLog> mLog;
    };
}

// A win declared at the start of the turn ends the mission there: the turn
// does not go on to start.
TEST_F(MissionEndTriggersTest, WinAtTurnStartLeavesTheTurnUnstarted)
{
    EXPECT_EQ(Start("trigger turn-1\nset-user-wins\nsay a \"after\"\n"
                    "trigger user-wins\nsay b \"won\"\n"),
              Lines({"MissionReady", "TurnReady", "Dialog b won", "EndDialog", "MissionOver 0 3 2 5 1 0 0",
                     "Dialog a after", "EndDialog"}));
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_MISSION_OVER);
    for (int frame = 0; frame < 5; ++frame)
        mGame->Update(true);
    EXPECT_EQ(mLog->Take(), Lines());
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_MISSION_OVER);
}

TEST_F(MissionEndTriggersTest, LossWhenTimeIsUpLeavesTheTurnUnstarted)
{
    mBoard.GetMap().SetTerrainType(6, 6, TERRAIN_TYPE_CAPITAL_CITY);
    mBoard.GetMap().SetOwner(6, 6, TEAM_AXIS);
    Start("trigger time-up\nset-user-loses\n"
          "trigger user-loses\nsay a \"too late\"\n",
          Player::TYPE_CPU, 1);
    ASSERT_EQ(mGame->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
    ASSERT_EQ(mGame->GetCurrentTeam(), TEAM_ALLIES);

    // Team 0 ends turn 1; team 1's turn 1 starts; the computer plays it
    // (where its tank goes is no matter here), and the start of turn 2
    // finds the limit of 1 passed.
    Lines lines = Apply(*mGame, *mLog, GameCommand::EndTurn());
    for (int frame = 0; frame < 100 && mGame->GetCurrentState() != Game::STATE_MISSION_OVER; ++frame)
    {
        mGame->Update(true);
        for (const std::string& line : Settle(*mGame, *mLog))
        {
            if (line.compare(0, 9, "UnitMoved") != 0)
                lines.push_back(line);
        }
    }

    EXPECT_EQ(lines, Lines({"TurnReady", "TurnStarted", "TurnReady", "Dialog a too late", "EndDialog",
                            "MissionOver 1 0 0 0 0 0 0", "EndDialog"}));
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_MISSION_OVER);
    EXPECT_EQ(mGame->GetCurrentTurnNumber(), 2);
}

// A win declared at the end of a turn leaves the turn where it was: no
// next team, no new turn number, no turn set-up.
TEST_F(MissionEndTriggersTest, WinAtEndOfTurnStopsTheTurnChange)
{
    mBoard.GetMap().SetTerrainType(2, 2, TERRAIN_TYPE_CAPITAL_CITY);
    mBoard.GetMap().SetOwner(2, 2, TEAM_ALLIES);
    Start("trigger user-infantry-on-own-capital\nset-user-wins\n");
    ASSERT_EQ(mGame->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);

    EXPECT_EQ(Apply(*mGame, *mLog, GameCommand::EndTurn()), Lines({"MissionOver 0 3 2 5 1 0 0", "EndDialog"}));
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_MISSION_OVER);
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(mGame->GetCurrentTurnNumber(), 1);
    EXPECT_EQ(mGame->GetGameStats().GetElapsedTurns(), 0);
}

// The first result stands: later declarations, from the same trigger or
// from the result's own triggers, neither queue another result nor fire
// the win or loss triggers again.
TEST_F(MissionEndTriggersTest, ResultIsDeclaredOnce)
{
    EXPECT_EQ(Start("trigger turn-1\nset-user-wins\nset-user-loses\nset-user-wins\n"
                    "trigger user-wins\nsay a \"won\"\nset-user-loses\n"
                    "trigger user-loses\nsay a \"lost\"\n"),
              Lines({"MissionReady", "TurnReady", "Dialog a won", "EndDialog", "MissionOver 0 3 2 5 1 0 0",
                     "EndDialog"}));
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_MISSION_OVER);
}

// The destruction that ends the mission still fires the trigger of the
// destroyed type, after the result; a destruction after the end is not
// counted as another result.
TEST_F(MissionEndTriggersTest, LastTypeTriggerStillFiresAfterTheEnd)
{
    Start("trigger every-cpu-tank-destroyed\nsay a \"no tanks\"\n"
          "trigger every-user-infantry-destroyed\nsay a \"no infantry\"\n"
          "trigger user-wins\nsay a \"won\"\n"
          "trigger user-loses\nsay a \"lost\"\n");
    mGame->ReceiveEvent(GameCommand::DestroyUnit(1, true));
    mGame->ReceiveEvent(GameCommand::DestroyUnit(0, true));

    EXPECT_EQ(Settle(*mGame, *mLog),
              Lines({"UnitDestroyed 1", "Dialog a won", "EndDialog", "MissionOver 0 3 2 5 1 1 0", "Dialog a no tanks",
                     "EndDialog", "UnitDestroyed 0", "Dialog a no infantry", "EndDialog"}));
}

TEST_F(MissionEndTriggersTest, ComputerWinFiresOnlyTheLossTrigger)
{
    Start("trigger user-wins\nsay a \"won\"\n"
          "trigger user-loses\nsay a \"lost\"\n",
          Player::TYPE_CPU);
    mGame->ReceiveEvent(GameCommand::DestroyUnit(0, true));
    EXPECT_EQ(Settle(*mGame, *mLog),
              Lines({"UnitDestroyed 0", "Dialog a lost", "EndDialog", "MissionOver 1 0 0 0 0 0 0"}));
}

// In a hotseat match neither side is the computer: either win is the
// user's, rated on team 0's kills and losses.
TEST_F(MissionEndTriggersTest, HotseatWinOfTheSecondSideFiresTheWinTrigger)
{
    Start("trigger user-wins\nsay a \"won\"\n"
          "trigger user-loses\nsay a \"lost\"\n");
    mGame->ReceiveEvent(GameCommand::DestroyUnit(0, true));
    EXPECT_EQ(Settle(*mGame, *mLog),
              Lines({"UnitDestroyed 0", "Dialog a won", "EndDialog", "MissionOver 1 3 0 3 1 0 1"}));
}

TEST_F(MissionEndTriggersTest, CampaignWinTellsFirstFromLaterWins)
{
    const char* const script = "trigger user-wins-first-time\nsay a \"first\"\n"
                               "trigger user-wins-not-first-time\nsay a \"again\"\n";
    for (int storedStars : {0, 1, 5})
    {
        CampaignProgress campaign("Tester", "unused.sav");
        campaign.GetMissionProgress("Test Mission")->SetStars(storedStars);
        Start(script, Player::TYPE_CPU, 0, &campaign);
        mGame->EndMission(TEAM_ALLIES);
        EXPECT_EQ(Settle(*mGame, *mLog),
                  Lines({storedStars > 0 ? "Dialog a again" : "Dialog a first", "EndDialog", "MissionOver 0 3 2 5 1 0 0"}))
            << storedStars << " stars";
        mLog.reset();
        mGame.reset();
    }
}

// The city trigger names the side that took the city by its team, "user" for
// the allies and "cpu" for the axis, whoever sits at this computer: both
// computers of a network match fire the same trigger.
TEST_F(MissionEndTriggersTest, CityTriggerNamesTheCapturingTeamWhoeverPlaysHere)
{
    TestPaths::WriteWholeFile(mFolder + "/data/scripts/test.txt", "trigger user-captured-1-cities\nsay a \"user\"\n"
                                                                  "trigger cpu-captured-1-cities\nsay a \"cpu\"\n");
    TestMissionValues mission;
    mission.mScript = "data/scripts/test.txt";
    struct CityCase
    {
        const char* mName;
        Player::Type mAllies;
        Player::Type mAxis;
        Team mCapturer;
        const char* mDialog;
    };
    const CityCase cases[] = {
        {"the allies take it, the allies play here", Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER, TEAM_ALLIES,
         "Dialog a user"},
        {"the allies take it, the axis play here", Player::TYPE_REMOTE_USER, Player::TYPE_LOCAL_USER, TEAM_ALLIES,
         "Dialog a user"},
        {"the axis take it, the allies play here", Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER, TEAM_AXIS,
         "Dialog a cpu"},
        {"the axis take it, the axis play here", Player::TYPE_REMOTE_USER, Player::TYPE_LOCAL_USER, TEAM_AXIS,
         "Dialog a cpu"},
    };
    for (const CityCase& city : cases)
    {
        SCOPED_TRACE(city.mName);
        // A full-health infantry on a neutral city takes it at its first turn
        // start.
        MatchBuilder board(10, 10);
        board.GetMap().SetTerrainType(4, 4, TERRAIN_TYPE_CITY);
        board.AddUnit(UNIT_TYPE_INFANTRY, city.mCapturer, 4, 4);
        board.AddUnit(UNIT_TYPE_TANK, GetOppositeTeam(city.mCapturer), 8, 8);
        std::unique_ptr<Game> game = board.LoadTestMission(city.mAllies, city.mAxis, mission);
        ASSERT_TRUE(game);
        GameEventLog log(*game);
        Lines lines = Settle(*game, log);
        if (city.mCapturer == TEAM_AXIS)
            lines = Apply(*game, log, GameCommand::EndTurn());
        ASSERT_EQ(game->GetMap()->GetOwner(4, 4), city.mCapturer);
        Lines dialogs;
        for (const std::string& line : lines)
        {
            if (line.compare(0, 6, "Dialog") == 0)
                dialogs.push_back(line);
        }
        EXPECT_EQ(dialogs, Lines({city.mDialog}));
    }
}

// The turn count stops at its bound; the largest turn limit a mission may
// name must still run out. Each limit near the end of the count is either
// refused with its mission file or fires "time-up" as the turn after it
// starts.
TEST_F(MissionEndTriggersTest, TheLargestTurnLimitRunsOutToo)
{
    TestPaths::WriteWholeFile(mFolder + "/data/scripts/test.txt", "trigger time-up\nset-user-loses\n");
    int accepted = 0;
    for (int limit : {MatchBounds::MAX_TURN - 1, MatchBounds::MAX_TURN, MatchBounds::MAX_TURN + 1})
    {
        SCOPED_TRACE("turn limit " + std::to_string(limit));
        TestPaths::WriteWholeFile(mFolder + "/long.mis", "type=versus\nname=Long\nmap=data/missions/unused.map\n"
                                                         "script=data/scripts/test.txt\nturn_limit=" +
                                                             std::to_string(limit) + "\n");
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(mFolder + "/long.mis"));
        if (!mission)
            continue;
        ++accepted;
        // The allies' turn at the limit is set up; both sides end their
        // turns.
        mBoard.SetState(Game::STATE_SET_UP_TURN);
        mBoard.SetTurn(limit);
        mBoard.SetCurrentTeam(TEAM_ALLIES);
        mLog.reset();
        mGame = mBoard.Load(*mission);
        ASSERT_TRUE(mGame);
        mLog.reset(new GameEventLog(*mGame));
        Settle(*mGame, *mLog);
        ASSERT_EQ(mGame->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
        ASSERT_EQ(mGame->GetCurrentTurnNumber(), limit);
        Apply(*mGame, *mLog, GameCommand::EndTurn());
        ASSERT_EQ(mGame->GetCurrentTeam(), TEAM_AXIS);
        const Lines lines = Apply(*mGame, *mLog, GameCommand::EndTurn());

        EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_MISSION_OVER) << "time was not up";
        EXPECT_EQ(mGame->GetCurrentTurnNumber(), limit + 1);
        // The user (team 0) lost: the axis won.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.rfind("MissionOver 1 ", 0) == 0; }));
    }
    EXPECT_GT(accepted, 0);
}
