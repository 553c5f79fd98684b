#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/scoped_tables.h"

#include "game/game.h"
#include "game/map.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The battles here are fought through the attack command with seed 25,
// whose draws 95, 42, 1 fall to the attack, the suppression and the
// counterattack. Numbers from tests/fixtures/battle/tables.txt (see
// battle_result_test.cpp for the values).

namespace
{
    typedef std::vector<std::string> Names;

    const int ROW = 3;

    class BattleApplyTest : public ::testing::Test
    {
    protected:
        BattleApplyTest() : mTables("tables.txt"), mBuilder(10, 8)
        {
            mBuilder.SetPlayerType(TEAM_AXIS, Player::TYPE_LOCAL_USER);
            mBuilder.SetState(Game::STATE_TURN_IN_PROGRESS);
        }

        void Load()
        {
            mGame = mBuilder.Load("battle/versus.mis");
            ASSERT_TRUE(mGame);
            mLog.reset(new GameEventLog(*mGame));
            RunUpdates(*mGame);
            mLog->Clear();
        }

        void Attack(UnitId attacker, UnitId defender)
        {
            SeedRandom(25);
            mGame->AddCommand(GameCommand::Attack(attacker, defender));
            RunUpdates(*mGame);
        }

        ScopedFixtureTables mTables;
        MatchBuilder mBuilder;
        std::unique_ptr<Game> mGame;
        std::unique_ptr<GameEventLog> mLog;
    };
}

// Tank of experience 2 against infantry of experience 1: gun 1 (70),
// initiative 40. attack 70 × 90 / 100 = 63; × 140 / 100 = 88; × 86 / 100 =
// 75, 7 points (95 < 50 fails); suppression 20 → 2; the infantry answers
// from 10 − 7 × 40 / 100 = 8 with 80 − 20 = 60 percent of 15: 9;
// × 100 / 100 = 9; × 120 / 100 = 10; × 72 / 100 = 7, 0 + (1 < 70) = 1
// point. Afterwards: tank 9, infantry 3 with suppression min(3, 2) = 2.
TEST_F(BattleApplyTest, TheShownResultIsAppliedToBothUnits)
{
    Unit& tank = mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, ROW));
    tank.SetExperience(2);
    mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, ROW)).SetExperience(1);
    Load();

    SeedRandom(25);
    const GameEvent::BattleResult expected = mGame->DetermineBattleResult(GameCommand::Attack(0, 1), false);
    Attack(0, 1);

    EXPECT_EQ(mLog->Names(), Names({"BattleResult", "UnitDoneTurn"}));
    ASSERT_EQ(mLog->Records<GameEvent::BattleResult>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::BattleResult>()[0].GetAttackerEndHealth(), expected.GetAttackerEndHealth());
    EXPECT_EQ(mLog->Records<GameEvent::BattleResult>()[0].GetDefenderEndHealth(), expected.GetDefenderEndHealth());
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);

    const Unit* attacker = mGame->GetUnit(0);
    const Unit* defender = mGame->GetUnit(1);
    ASSERT_TRUE(attacker && defender);
    EXPECT_EQ(attacker->GetHealth(), 9);
    EXPECT_EQ(defender->GetHealth(), 3);
    EXPECT_EQ(defender->GetSuppression(), 2);
    EXPECT_EQ(attacker->GetExperience(), 2);
    EXPECT_EQ(defender->GetExperience(), 1);
    // Gun 1 used one of its 4 rounds.
    EXPECT_EQ(attacker->GetAmmoGun1(), 3);
    EXPECT_TRUE(attacker->HasMovedThisTurn());
    EXPECT_TRUE(attacker->HasAttackedThisTurn());
    EXPECT_TRUE(attacker->IsDoneTurn());
    ASSERT_EQ(mLog->Records<GameEvent::UnitDoneTurn>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::UnitDoneTurn>()[0].GetUnitId(), 0);
    EXPECT_TRUE(mLog->Records<GameEvent::UnitDoneTurn>()[0].IsDoneTurn());
}

// An infantry unit of health 1 on an enemy city: attack 55 × 10 / 100 = 5,
// × 90 / 100 = 4, 0 points (95 < 40 fails); suppression 3 → 0 (42 < 30
// fails); the answer 55 × 90 / 100 = 49 gives 4 + (1 < 90) = 5 points and
// destroys it. The defender gains a point of experience.
TEST_F(BattleApplyTest, AnAttackerDestroyedByTheAnswerLeavesTheMatch)
{
    mBuilder.GetMap().SetTerrainType(3, ROW, TERRAIN_TYPE_CITY);
    mBuilder.GetMap().SetOwner(3, ROW, TEAM_AXIS);
    mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, ROW)).SetHealth(1);
    mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, ROW);
    mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 8, 5);
    Load();

    Attack(0, 1);

    EXPECT_EQ(mLog->Names(), Names({"BattleResult", "UnitDoneTurn", "UnitDestroyed", "BuildingCaptureEnd"}));
    EXPECT_EQ(mGame->GetUnit(0), nullptr);
    EXPECT_EQ(mGame->GetMap()->GetUnitId(3, ROW), INVALID_UNIT_ID);
    EXPECT_EQ(mGame->GetUnit(1)->GetHealth(), 10);
    EXPECT_EQ(mGame->GetUnit(1)->GetExperience(), 1);
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
}

// A captor that survives its own attack goes on capturing: the battle
// screen is told again once the unit is done.
TEST_F(BattleApplyTest, ASurvivingAttackerOnAnEnemyBuildingAnnouncesItsCapture)
{
    mBuilder.GetMap().SetTerrainType(3, ROW, TERRAIN_TYPE_CITY);
    mBuilder.GetMap().SetOwner(3, ROW, TEAM_AXIS);
    mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, ROW);
    mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, ROW);
    Load();

    Attack(0, 1);

    EXPECT_EQ(mLog->Names(), Names({"BattleResult", "UnitDoneTurn", "BuildingCaptureStart"}));
    ASSERT_EQ(mLog->Records<GameEvent::BuildingCaptureStart>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptureStart>()[0].GetTileX(), 3);
    EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptureStart>()[0].GetCapturingTeam(), TEAM_ALLIES);
}

// Both fall, the attacker first. Infantry of health 1 with damage
// multiplier 16 (880): attack 880 × 10 / 100 = 88, × 90 / 100 = 79,
// 7 points (95 < 90 fails) against a defender of health 7. Initiative 50:
// the defender answers from 7 − 7 × 50 / 100 = 4; suppression 30 × 10 / 100
// = 3 → 0 (42 < 30 fails); 40 percent of 55 = 22, × 90 / 100 = 19,
// 1 + (1 < 90) = 2 points against health 1.
TEST_F(BattleApplyTest, WhenBothFallTheAttackerLeavesFirst)
{
    Unit& attacker = mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, ROW));
    attacker.SetHealth(1);
    attacker.SetDamageMultiplier(16);
    mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, ROW)).SetHealth(7);
    mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 8, 5);
    mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 6);
    Load();

    Attack(0, 1);

    EXPECT_EQ(mLog->Names(), Names({"BattleResult", "UnitDoneTurn", "UnitDestroyed", "UnitDestroyed"}));
    ASSERT_EQ(mLog->Records<GameEvent::UnitDestroyed>().size(), 2u);
    EXPECT_EQ(mLog->Records<GameEvent::UnitDestroyed>()[0].GetUnitId(), 0);
    EXPECT_EQ(mLog->Records<GameEvent::UnitDestroyed>()[1].GetUnitId(), 1);
    EXPECT_EQ(mGame->GetGameStats().GetKillsDoneBy(TEAM_ALLIES), 1);
    EXPECT_EQ(mGame->GetGameStats().GetKillsDoneBy(TEAM_AXIS), 1);
}

// When the attacker was the last of its team, its fall ends the mission in
// the defender's favour.
TEST_F(BattleApplyTest, TheLastUnitFallingToTheAnswerLosesTheMission)
{
    mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, ROW)).SetHealth(1);
    mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, ROW);
    Load();

    Attack(0, 1);

    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_MISSION_OVER);
    ASSERT_EQ(mLog->Records<GameEvent::MissionOver>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::MissionOver>()[0].GetWinner(), TEAM_AXIS);
}
