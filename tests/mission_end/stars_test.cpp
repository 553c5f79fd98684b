/*
 * Checks how a finished mission is rated in stars and reported in its MissionOver line. A
 * parameterised table loads a two-unit board with given match stats and mission thresholds. It
 * ends each mission as an allied win against the computer and compares the one line that follows
 * MissionReady. The other tests cover who gets rated at all (computer wins, hotseat wins, editor
 * maps). They also check that the first end stands, with later ends, destructions, commands and
 * updates leaving the result and the state alone.
 */
#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/shipped_content.h"

#include "game/game.h"
#include "game/match_bounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    ::testing::Environment* const shippedTables =
        ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());

    typedef std::vector<std::string> Lines;

    // One row of the table: mStats sets the match's recorded history before it loads, the two
    // limits are the mission's thresholds for full speed and technique stars, and mWhat labels the
    // row in failure messages.
    struct StarsCase
    {
        const char* mWhat;
        TestStatsValues mStats;
        int mTurnsForMaxSpeedStars;
        int mRatioForMaxTechniqueStars;
        // The MissionOver line the user's win gives.
        const char* mMissionOver;
    };

    // Two units so that the mission is not over before the test ends it.
    MatchBuilder TwoUnitBoard()
    {
        MatchBuilder board(8, 8);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 5);
        return board;
    }

    class StarsTest : public ::testing::TestWithParam<StarsCase>
    {
    };
}

TEST_P(StarsTest, UserWinIsRatedForSpeedAndTechnique)
{
    const StarsCase& c = GetParam();
    TestMissionValues mission;
    mission.mTurnsForMaxSpeedStars = c.mTurnsForMaxSpeedStars;
    mission.mRatioForMaxTechniqueStars = c.mRatioForMaxTechniqueStars;
    MatchBuilder board = TwoUnitBoard();
    std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_CPU, mission, c.mStats);
    ASSERT_TRUE(game);
    GameEventLog log(*game);

    // Technique, read from the rows: a ratio at or above the mission's value earns 2 stars, at or
    // above half of it (truncated) 1, and below that 0. So 250 earns 2 against 200 and 1 against
    // 300, and 100 earns 1 against 201. A value of 0 is always reached. The total is speed plus
    // technique.
    game->EndMission(TEAM_ALLIES);

    EXPECT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER);
    // Speed, read from the rows: the turn reached is elapsed turns + 1. It earns 3 stars within
    // the speed turns, 2 within those turns * 3 / 2 in integers, and 1 beyond. With 3 elapsed the
    // turn is 4: a limit of 5 gives 3 stars, a limit of 3 allows 4 and gives 2, and a limit of 2
    // allows 3 and gives 1. A limit of 0 leaves even turn 1 beyond it.
    EXPECT_EQ(Settle(*game, log), Lines({"MissionReady", c.mMissionOver})) << c.mWhat;
}

// Fields of TestStatsValues: elapsed turns, damage and kills by team 0,
// damage and kills by team 1. MissionOver: winner, speed, technique, total,
// turns, kills, losses.
INSTANTIATE_TEST_SUITE_P(
    Table, StarsTest,
    ::testing::Values(
        StarsCase{"turn 4 within 5 turns", {3, 0, 0, 0, 0}, 5, 200, "MissionOver 0 3 2 5 4 0 0"},
        StarsCase{"turn 4 beyond 3 * 2 / 2", {3, 0, 0, 0, 0}, 2, 200, "MissionOver 0 1 2 3 4 0 0"},
        StarsCase{"turn 4 within 3 * 3 / 2", {3, 0, 0, 0, 0}, 3, 200, "MissionOver 0 2 2 4 4 0 0"},
        StarsCase{"turn 5 beyond 3 * 3 / 2", {4, 0, 0, 0, 0}, 3, 200, "MissionOver 0 1 2 3 5 0 0"},
        StarsCase{"first turn exactly at the limit", {0, 0, 0, 0, 0}, 1, 200, "MissionOver 0 3 2 5 1 0 0"},
        StarsCase{"ratio 250 reaches 200", {0, 500, 5, 200, 2}, 5, 200, "MissionOver 0 3 2 5 1 5 2"},
        StarsCase{"ratio 250 reaches half of 300", {0, 500, 5, 200, 2}, 5, 300, "MissionOver 0 3 1 4 1 5 2"},
        StarsCase{"ratio 40 below half of 200", {0, 200, 2, 500, 5}, 5, 200, "MissionOver 0 3 0 3 1 2 5"},
        StarsCase{"ratio exactly half of 201 truncated", {0, 100, 1, 100, 1}, 5, 201, "MissionOver 0 3 1 4 1 1 1"},
        StarsCase{"no losses whatever the kills", {0, 0, 0, 0, 0}, 5, 200, "MissionOver 0 3 2 5 1 0 0"},
        StarsCase{"losses without damage count as none", {0, 0, 0, 0, 3}, 5, 200, "MissionOver 0 3 2 5 1 0 3"},
        StarsCase{"no kills against losses", {0, 0, 0, 300, 3}, 5, 200, "MissionOver 0 3 0 3 1 0 3"},
        // The ends of what a .mis file or a save game may hold: nothing may
        // wrap.
        StarsCase{"speed turns at the bound, first turn", {0, 0, 0, 0, 0}, MatchBounds::MAX_TURN, 200,
                  "MissionOver 0 3 2 5 1 0 0"},
        StarsCase{"elapsed at the bound within one and a half of the bound", {MatchBounds::MAX_TURN, 0, 0, 0, 0},
                  MatchBounds::MAX_TURN, 200, "MissionOver 0 2 2 4 1000001 0 0"},
        StarsCase{"elapsed at the bound beyond half the bound * 3 / 2", {MatchBounds::MAX_TURN, 0, 0, 0, 0},
                  MatchBounds::MAX_TURN / 2, 200, "MissionOver 0 1 2 3 1000001 0 0"},
        StarsCase{"speed turns 0", {0, 0, 0, 0, 0}, 0, 200, "MissionOver 0 1 2 3 1 0 0"},
        StarsCase{"kills at the bound against one loss", {0, 1, MatchBounds::MAX_KILLS, 1, 1}, 5,
                  MatchBounds::MAX_TECHNIQUE_RATIO, "MissionOver 0 3 2 5 1 1000000 1"},
        StarsCase{"ratio at the bound out of reach", {0, 1, 1, 1, 1}, 5, MatchBounds::MAX_TECHNIQUE_RATIO,
                  "MissionOver 0 3 0 3 1 1 1"},
        StarsCase{"ratio 0 always reached", {0, 1, 1, 1, 1}, 5, 0, "MissionOver 0 3 2 5 1 1 1"}));

// Against the computer an axis win is the user's loss: every rating field, turns and kills
// included, stays 0 whatever the stats were.
TEST(MissionEndTest, ComputerWinIsNotRated)
{
    MatchBuilder board = TwoUnitBoard();
    std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_CPU, TestMissionValues(),
                                             TestStatsValues{2, 300, 3, 100, 1});
    ASSERT_TRUE(game);
    GameEventLog log(*game);

    game->EndMission(TEAM_AXIS);

    EXPECT_EQ(Settle(*game, log), Lines({"MissionReady", "MissionOver 1 0 0 0 0 0 0"}));
}

// Neither player of a hotseat match is the computer, so either side's win
// is rated, always from team 0's kills and losses.
TEST(MissionEndTest, HotseatWinOfEitherSideIsRated)
{
    // Team 0 did 300 damage and 3 kills against 100 and 1, so both winners get the same tail 3 2 5
    // 1 3 1; only the winner field changes.
    for (Team winner : {TEAM_ALLIES, TEAM_AXIS})
    {
        MatchBuilder board = TwoUnitBoard();
        std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER,
                                                 TestMissionValues(), TestStatsValues{0, 300, 3, 100, 1});
        ASSERT_TRUE(game);
        GameEventLog log(*game);

        game->EndMission(winner);

        EXPECT_EQ(Settle(*game, log),
                  Lines({"MissionReady", "MissionOver " + std::to_string(winner) + " 3 2 5 1 3 1"}));
    }
}

TEST(MissionEndTest, EditorMatchEndsWithoutStars)
{
    std::unique_ptr<Game> game(Game::CreateNewMap(6, 6));
    GameEventLog log(*game);
    // Sevens are sentinels: a map made for the editor has no mission, so CalcStars must leave its
    // six outputs as they were.
    int stars[6] = {7, 7, 7, 7, 7, 7};
    game->CalcStars(stars[0], stars[1], stars[2], stars[3], stars[4], stars[5]);
    EXPECT_EQ(std::vector<int>(stars, stars + 6), std::vector<int>(6, 7)) << "no mission: nothing filled in";

    game->EndMission(TEAM_ALLIES);

    EXPECT_EQ(Settle(*game, log), Lines({"MissionReady", "MissionOver 0 0 0 0 0 0 0"}));
}

// The first end of a mission stands: a later one, with either winner, neither
// queues another result nor changes the state.
TEST(MissionEndTest, MissionEndsOnlyOnce)
{
    MatchBuilder board = TwoUnitBoard();
    std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
    ASSERT_TRUE(game);
    GameEventLog log(*game);

    // The axis end comes first and stands; with both players people it is rated, giving 3 2 5 just
    // as a user win would.
    game->EndMission(TEAM_AXIS);
    game->EndMission(TEAM_ALLIES);
    game->EndMission(TEAM_AXIS);

    EXPECT_EQ(Settle(*game, log), Lines({"MissionReady", "MissionOver 1 3 2 5 1 0 0"}));
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER);
}

// Destroying the last unit of the other side after the mission is over
// still takes the unit away, but the result stays the first one.
TEST(MissionEndTest, LaterLossOfLastUnitDoesNotEndTheMissionAgain)
{
    MatchBuilder board(8, 8);
    const UnitId allied = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    const UnitId axis = board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 5, 5);
    std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
    ASSERT_TRUE(game);
    GameEventLog log(*game);

    // The axis tank goes first, which ends the mission as an allied win. The infantry's
    // destruction after it is still applied and counted as an axis kill, but it adds no
    // MissionOver.
    game->ReceiveEvent(GameCommand::DestroyUnit(axis, true));
    game->ReceiveEvent(GameCommand::DestroyUnit(allied, true));

    EXPECT_EQ(Settle(*game, log),
              Lines({"MissionReady", "UnitDestroyed 1", "MissionOver 0 3 2 5 1 1 0", "UnitDestroyed 0"}));
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER);
    EXPECT_EQ(game->GetUnitCount(), 0);
    EXPECT_EQ(game->GetGameStats().GetKillsDoneBy(TEAM_AXIS), 1);
}

// Once the mission is over no command is applied and no turn phase runs,
// however long the battle screen keeps updating.
TEST(MissionEndTest, OverMatchStaysOver)
{
    MatchBuilder board = TwoUnitBoard();
    std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);
    ASSERT_EQ(game->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);

    game->EndMission(TEAM_ALLIES);
    // Both commands are queued after the end. The unit not being done with its turn shows the Wait
    // was never applied, and the team staying with the allies shows the EndTurn was not applied
    // either.
    game->AddCommand(GameCommand::EndTurn());
    game->AddCommand(GameCommand::Wait(0));
    for (int frame = 0; frame < 10; ++frame)
        game->Update(true);

    EXPECT_EQ(log.Take(), Lines({"MissionOver 0 3 2 5 1 0 0"}));
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER);
    EXPECT_EQ(game->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_FALSE(game->GetUnit(0)->IsDoneTurn());
}
