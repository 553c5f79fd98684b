/*
 * Plays scripted missions and checks when, and in what order, triggers fire, by comparing the
 * script-related lines a GameEventLog records. Each test gets a scratch folder with data/scripts,
 * a card factory read from the source data/cards.txt, and a 10 by 10 board with one infantry unit
 * per team. Start writes the script, loads the local user against the computer, and plays to team
 * 0's first command. EndTurn then plays a full round back to team 0. TearDown releases the log,
 * which was built on the game, before the game, then the card factory and the working folder.
 */
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/game.h"
#include "game/game_commands.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/shipped_content.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
    typedef std::vector<std::string> Lines;

    ::testing::Environment* const triggerTables =
        ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());

    // The lines that scripts produce, and the turn and mission events they
    // stand between; a mission-over line keeps only its winner.
    Lines ScriptLines(const Lines& lines)
    {
        // Every other event name is dropped. A line's name is its text up to the first space. A
        // MissionOver line is cut at its second space, so "MissionOver 0 …" becomes "MissionOver
        // 0", and a line with no second space is kept whole.
        const std::set<std::string> kept = {"Dialog",       "EndDialog",   "ScrollTo",
                                            "CardReceived", "MissionOver", "TurnStarted"};
        Lines result;
        for (const std::string& line : lines)
        {
            // For a line without a space, find gives npos and substr(0, npos) takes the whole
            // line.
            const std::string name = line.substr(0, line.find(' '));
            if (kept.count(name) == 0)
                continue;
            result.push_back(name == "MissionOver" ? line.substr(0, line.find(' ', name.size() + 1)) : line);
        }
        return result;
    }

    // A mission of team 0 (the user) against the computer, with a script
    // under the test's own data/ folder.
    class ScriptTriggerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            mFolder = TestPaths::MakeScratchFolder(std::string("script-trigger-") + test->name());
            std::filesystem::create_directories(mFolder + "/data/scripts");
            mWorkingFolder.reset(new ScopedWorkingFolder(mFolder));
            // A fatal failure in SetUp skips the test body, so no test runs without the card
            // table.
            ASSERT_TRUE(CardFactory::CreateSingleton(TestPaths::Source("data/cards.txt")));
            // Team 0 stands at 2,2 and team 1 at 6,6. Tests may add units or terrain to mBoard
            // before calling Start.
            mBoard.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
            mBoard.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 6);
        }

        void TearDown() override
        {
            mLog.reset();
            mGame.reset();
            CardFactory::DestroySingleton();
            mWorkingFolder.reset();
        }

        // Starts the mission and plays up to the first command of team 0's
        // first turn; gives the script's lines so far.
        Lines Start(const std::string& script, CampaignProgress* campaign = nullptr, int turnLimit = 0)
        {
            TestPaths::WriteWholeFile(mFolder + "/data/scripts/test.txt", script);
            TestMissionValues mission;
            // Without a campaign the mission is a versus one; the campaign pointer also goes to
            // the loader, and the win-count triggers and give-card depend on it.
            mission.mType = campaign ? "campaign" : "versus";
            mission.mScript = "data/scripts/test.txt";
            mission.mTurnLimit = turnLimit;
            mGame = mBoard.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_CPU, mission, TestStatsValues(), campaign);
            if (!mGame)
                return Lines{"no match"};
            mLog.reset(new GameEventLog(*mGame));
            return ScriptLines(Settle(*mGame, *mLog));
        }

        // Team 0 ends its turn and the computer passes its own, up to team 0's
        // next command.
        Lines EndTurn()
        {
            Lines lines = Apply(*mGame, *mLog, GameCommand::EndTurn());
            // Capped at 100 updates, so a computer that never ends its turn fails the check below
            // instead of hanging the test.
            for (int frame = 0; frame < 100 && mGame->GetCurrentTeam() != TEAM_ALLIES; ++frame)
            {
                // The computer thinks only in an update that finds nothing to do.
                mGame->Update(true);
                // The lines each update sets off are collected and appended in order, so the
                // result keeps the sequence across frames.
                const Lines more = Settle(*mGame, *mLog);
                lines.insert(lines.end(), more.begin(), more.end());
            }
            EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_ALLIES);
            return ScriptLines(lines);
        }

        std::string mFolder;
        std::unique_ptr<ScopedWorkingFolder> mWorkingFolder;
        // Built before SetUp runs, so SetUp's two units and each test's additions all land on this
        // one board.
        MatchBuilder mBoard{10, 10};
        std::unique_ptr<Game> mGame;
        std::unique_ptr<GameEventLog> mLog;
    };
}

TEST_F(ScriptTriggerTest, TurnTriggersRunInFileOrderBeforeTheTurnStarts)
{
    // The lines of one trigger come in file order, and the one EndDialog comes from the appended
    // end-dialog, all before the turn's TurnStarted.
    EXPECT_EQ(Start("trigger turn-1\n"
                    "say general \"Take the bridge.\"\n"
                    "scroll-to 3 4\n"
                    "say colonel \"At once!\"\n"
                    "trigger turn-2\n"
                    "say general \"Again.\"\n"),
              Lines({"Dialog general Take the bridge.", "ScrollTo 3 4", "Dialog colonel At once!", "EndDialog",
                     "TurnStarted"}));
    // Team 1's turn fires no turn trigger; team 0's second turn fires turn-2.
    EXPECT_EQ(EndTurn(), Lines({"TurnStarted", "Dialog general Again.", "EndDialog", "TurnStarted"}));
}

TEST_F(ScriptTriggerTest, TriggersFiredByACommandRunNestedBeforeTheNextCommand)
{
    // set-user-wins runs the whole user-wins trigger, with its own EndDialog, and ends the mission
    // before "after" is said. The rest of turn-1 still runs, and no TurnStarted follows once the
    // mission is over.
    EXPECT_EQ(Start("trigger turn-1\n"
                    "say a \"before\"\n"
                    "set-user-wins\n"
                    "say a \"after\"\n"
                    "trigger user-wins\n"
                    "say b \"won\"\n"
                    "trigger user-loses\n"
                    "say b \"lost\"\n"),
              Lines({"Dialog a before", "Dialog b won", "EndDialog", "MissionOver 0", "Dialog a after", "EndDialog"}));
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_MISSION_OVER);
}

TEST_F(ScriptTriggerTest, UserLosesRunsItsOwnTrigger)
{
    // The winner shown is team 1, and the user-wins trigger does not run.
    EXPECT_EQ(Start("trigger turn-1\nset-user-loses\ntrigger user-wins\nsay b \"won\"\ntrigger user-loses\n"
                    "say b \"lost\"\n"),
              Lines({"Dialog b lost", "EndDialog", "MissionOver 1", "EndDialog"}));
}

// A script that declares the win again from its own win trigger ends the
// mission once and runs its lines once, instead of nesting without end.
TEST_F(ScriptTriggerTest, TriggerThatFiresItselfRunsOnce)
{
    // The nested set-user-wins neither reruns user-wins nor ends the mission again, yet the say
    // after it in the same trigger still runs.
    EXPECT_EQ(Start("trigger turn-1\nset-user-wins\n"
                    "trigger user-wins\nset-user-wins\nsay a \"once\"\n"),
              Lines({"Dialog a once", "EndDialog", "MissionOver 0", "EndDialog"}));
}

TEST_F(ScriptTriggerTest, TriggerFiredAgainRunsAgain)
{
    // With a turn limit of 1, time-up fires at the start of every turn from
    // turn 2 on, of either team.
    EXPECT_EQ(Start("trigger time-up\nsay a \"Late!\"\n", nullptr, 1), Lines({"TurnStarted"}));
    // Team 1's first turn starts without it; team 0's second turn is the first to fire time-up.
    EXPECT_EQ(EndTurn(), Lines({"TurnStarted", "Dialog a Late!", "EndDialog", "TurnStarted"}));
    // From then on every turn start fires it, so one round now holds two runs, each before its
    // TurnStarted.
    EXPECT_EQ(EndTurn(),
              Lines({"Dialog a Late!", "EndDialog", "TurnStarted", "Dialog a Late!", "EndDialog", "TurnStarted"}));
}

TEST_F(ScriptTriggerTest, TurnLimitSetByTheScriptCounts)
{
    // turn-1 holds no say, so only its EndDialog shows; the new limit is stored in the mission
    // info and counts in this same mission.
    EXPECT_EQ(Start("trigger turn-1\nset-turn-limit 1\ntrigger time-up\nsay a \"Late!\"\n"),
              Lines({"EndDialog", "TurnStarted"}));
    EXPECT_EQ(mGame->GetMissionInfo()->GetTurnLimit(), 1);
    EXPECT_EQ(EndTurn(), Lines({"TurnStarted", "Dialog a Late!", "EndDialog", "TurnStarted"}));
}

TEST_F(ScriptTriggerTest, UnknownTriggerNamesDoNothing)
{
    // Loading accepts any trigger name; these two never run in turn 1, so their set-user-wins does
    // not end the mission.
    EXPECT_EQ(Start("trigger turn-7\nsay a \"later\"\ntrigger nothing-fires-this\nset-user-wins\n"),
              Lines({"TurnStarted"}));
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
}

TEST_F(ScriptTriggerTest, OwnCapitalTriggerFiresAtEachEndOfTurn)
{
    // The allied infantry stands at 2,2, so making that tile an allied capital puts the unit on
    // its own capital.
    mBoard.GetMap().SetTerrainType(2, 2, TERRAIN_TYPE_CAPITAL_CITY);
    mBoard.GetMap().SetOwner(2, 2, TEAM_ALLIES);
    Start("trigger user-infantry-on-own-capital\nsay a \"home\"\n");
    // The trigger runs at the end of each team's turn, each time before the next TurnStarted.
    EXPECT_EQ(EndTurn(), Lines({"Dialog a home", "EndDialog", "TurnStarted", "Dialog a home", "EndDialog",
                                "TurnStarted"}));
}

TEST_F(ScriptTriggerTest, LastUnitOfATypeDestroyedFiresItsTrigger)
{
    // The axis keeps its infantry at 6,6, so destroying this tank removes only the last tank and
    // only the tank trigger runs.
    mBoard.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 6, 3);
    Start("trigger every-cpu-tank-destroyed\nsay a \"No more tanks.\"\n"
          "trigger every-cpu-infantry-destroyed\nsay a \"No more infantry.\"\n");
    EXPECT_EQ(ScriptLines(Apply(*mGame, *mLog, GameCommand::DestroyUnit(mGame->GetUnit(6, 3)->GetUnitId(), true))),
              Lines({"Dialog a No more tanks.", "EndDialog"}));
}

TEST_F(ScriptTriggerTest, CampaignWinsTellTheFirstWinFromLaterOnes)
{
    const char* const script = "trigger turn-1\nset-user-wins\n"
                               "trigger user-wins-first-time\nsay a \"first\"\n"
                               "trigger user-wins-not-first-time\nsay a \"again\"\n";
    // Both Starts use this one campaign object, so progress set between them is seen by the second
    // mission.
    CampaignProgress campaign("Alice", "data/savegames/campaign/game-0.sav");
    EXPECT_EQ(Start(script, &campaign), Lines({"Dialog a first", "EndDialog", "MissionOver 0", "EndDialog"}));

    // The log goes before the game it was built on, in the same order as TearDown.
    mLog.reset();
    mGame.reset();
    // Once the mission has stars, the same win counts as a not-first-time one.
    campaign.GetMissionProgress("Test Mission")->SetStars(2);
    EXPECT_EQ(Start(script, &campaign), Lines({"Dialog a again", "EndDialog", "MissionOver 0", "EndDialog"}));
}

TEST_F(ScriptTriggerTest, GiveCardAddsKnownCardsToTheCampaign)
{
    CampaignProgress campaign("Alice", "data/savegames/campaign/game-0.sav");
    // The Sunshine line adds no card and logs no line. The two cards that are added get
    // CardReceived numbers 0 and 1, matching their places in the campaign.
    EXPECT_EQ(Start("trigger turn-1\ngive-card \"Mud\"\ngive-card \"Sunshine\"\ngive-card \"Rust\"\n", &campaign),
              Lines({"CardReceived 0", "CardReceived 1", "EndDialog", "TurnStarted"}));
    ASSERT_EQ(campaign.GetCardCount(), 2);
    EXPECT_EQ(campaign.GetCard(0)->GetName(), "Mud");
    EXPECT_EQ(campaign.GetCard(1)->GetName(), "Rust");
}

TEST_F(ScriptTriggerTest, GiveCardOutsideACampaignDoesNothing)
{
    // Without a campaign, give-card produces no CardReceived line, but the trigger still ends with
    // its EndDialog.
    EXPECT_EQ(Start("trigger turn-1\ngive-card \"Mud\"\n"), Lines({"EndDialog", "TurnStarted"}));
}

TEST_F(ScriptTriggerTest, MissionWhoseScriptCannotBeReadDoesNotStart)
{
    TestMissionValues mission;
    mission.mScript = "data/scripts/missing.txt";
    // The loading helper must record a non-fatal failure whose message contains "did not load",
    // and leave no game.
    EXPECT_NONFATAL_FAILURE(mGame = mBoard.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_CPU, mission),
                            "did not load");
    EXPECT_EQ(mGame, nullptr);

    // A file that exists but holds an unknown keyword is refused the same way as a missing one.
    TestPaths::WriteWholeFile(mFolder + "/data/scripts/broken.txt", "trigger turn-1\nsay-hello\n");
    mission.mScript = "data/scripts/broken.txt";
    EXPECT_NONFATAL_FAILURE(mGame = mBoard.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_CPU, mission),
                            "did not load");
    EXPECT_EQ(mGame, nullptr);
}

// A mission record from a save game or from the other computer names the
// script; a name that leads out of the content folder is refused even when
// the file it names is a sound script.
TEST_F(ScriptTriggerTest, ScriptOutsideTheContentFolderIsRefused)
{
    TestPaths::WriteWholeFile(mFolder + "/outside.txt", "trigger turn-1\nset-user-wins\n");
    TestMissionValues mission;
    // Only mScript changes between the two tries; one name climbs out with .. and the other is
    // absolute.
    for (const std::string& name : {std::string("data/../outside.txt"), mFolder + "/outside.txt"})
    {
        mission.mScript = name;
        EXPECT_NONFATAL_FAILURE(mGame = mBoard.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_CPU, mission),
                                "did not load");
        EXPECT_EQ(mGame, nullptr) << name;
    }
}
