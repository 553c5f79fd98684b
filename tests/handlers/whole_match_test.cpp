#include "support/game_event_log.h"
#include "support/match_builder.h"

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A short match between two people at this computer, played only through
// commands, from the first turn to the fall of the axis capital. Every battle
// in it is one that no random draw can turn (shipped tables):
// - the tank's shot of 60 or 65 percent, less 10 for grass, takes 5 points or
//   more from infantry of health 1, which is left nothing to answer with;
// - infantry against infantry of health 1: 55 less 10 percent is 49, 4 points
//   or more, and again no answer.
// An infantry unit of health 10 wears the capital (20) down to 10 and then to
// 0 at the next two starts of its team's turn.

namespace
{
    typedef std::vector<std::string> Lines;

    const UnitId CAPTOR = 0;
    const UnitId ALLIED_TANK = 1;
    const UnitId AXIS_PICKET = 2;
    const UnitId ALLIED_PICKET = 3;
    const UnitId MATCH_AXIS_INFANTRY = 4;
}

TEST(WholeMatchTest, MovesBattlesAndTheFallOfTheCapitalEndTheMissionWithItsStars)
{
    MatchBuilder board(10, 8);
    board.GetMap().SetTerrainType(6, 2, TERRAIN_TYPE_CAPITAL_CITY);
    board.GetMap().SetOwner(6, 2, TEAM_AXIS);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 2);
    board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 5);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 5);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 7, 5);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 4);
    board.GetUnit(AXIS_PICKET).SetHealth(1);
    board.GetUnit(ALLIED_PICKET).SetHealth(1);
    TestMissionValues mission;
    mission.mTurnsForMaxSpeedStars = 2;
    mission.mRatioForMaxTechniqueStars = 200;
    std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER, mission);
    ASSERT_TRUE(game);
    GameEventLog log(*game);

    EXPECT_EQ(Settle(*game, log), Lines({"MissionReady", "TurnReady", "TurnStarted"}));

    // Turn 1, allies: the captor walks onto the capital and stays; the tank
    // closes in and destroys the axis picket.
    EXPECT_EQ(Apply(*game, log, GameCommand::MoveUnit(CAPTOR, 6, 2)), Lines({"UnitMoved 0 (3,2)(4,2)(5,2)(6,2) free"}));
    EXPECT_EQ(Apply(*game, log, GameCommand::Wait(CAPTOR)), Lines({"UnitDoneTurn 0 done", "BuildingCaptureStart 6 2 0"}));
    EXPECT_EQ(Apply(*game, log, GameCommand::MoveUnit(ALLIED_TANK, 3, 5)), Lines({"UnitMoved 1 (2,5)(3,5) free"}));
    EXPECT_EQ(Apply(*game, log, GameCommand::Attack(ALLIED_TANK, AXIS_PICKET)),
              Lines({"BattleResult 1 2 10 0", "UnitDoneTurn 1 done", "UnitDestroyed 2"}));
    EXPECT_EQ(Apply(*game, log, GameCommand::EndTurn()),
              Lines({"TurnReady", "BuildingCaptureStart 6 2 0", "TurnStarted"}));

    // Turn 1, axis: its infantry destroys the allied picket.
    EXPECT_EQ(Apply(*game, log, GameCommand::Attack(MATCH_AXIS_INFANTRY, ALLIED_PICKET)),
              Lines({"BattleResult 4 3 10 0", "UnitDoneTurn 4 done", "UnitDestroyed 3"}));
    EXPECT_EQ(Apply(*game, log, GameCommand::EndTurn()),
              Lines({"TurnReady", "BuildingCaptureStart 6 2 0", "BuildingCaptured 6 2 10 20 0", "TurnStarted"}));

    // Turn 2: nobody acts.
    EXPECT_EQ(Apply(*game, log, GameCommand::EndTurn()),
              Lines({"TurnReady", "BuildingCaptureStart 6 2 0", "TurnStarted"}));
    EXPECT_EQ(game->GetGameStats().GetElapsedTurns(), 1);

    // The start of turn 3 takes the capital. Two turns have elapsed, less
    // the turn in which the capital falls: 1. By hand:
    //   turns = 1 + 1 = 2 <= 2 turns for full speed   -> speed 3
    //   kills 1 (the axis picket), losses 1 (the allied picket);
    //   ratio 1 × 100 / 1 = 100, below 200 but not below 200 / 2
    //                                                  -> technique 1
    //   total 3 + 1 = 4
    EXPECT_EQ(Apply(*game, log, GameCommand::EndTurn()),
              Lines({"TurnReady", "BuildingCaptureStart 6 2 0", "BuildingCaptured 6 2 0 20 0", "BuildingCaptureEnd 6 2",
                     "MissionOver 0 3 1 4 2 1 1"}));
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER);
    EXPECT_EQ(game->GetMap()->GetOwner(6, 2), TEAM_ALLIES);
    EXPECT_EQ(game->GetCurrentTurnNumber(), 3);
    EXPECT_EQ(game->GetUnitCount(), 3);
}
