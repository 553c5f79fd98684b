#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/scoped_tables.h"

#include "game/game.h"
#include "game/map.h"

#include <gtest/gtest.h>

#include <memory>

// The extreme fixture tables (tests/fixtures/battle/extreme_tables.txt) hold
// the ends of the columns' ranges: infantry has the highest price, 50000,
// and a tank the price 0; a truck repairs an adjacent infantry by the most,
// 10, and an adjacent tank by 0. A repair must still heal at most to full
// health and cost at most what the team has.

namespace
{
    const int REPAIR_ROW = 3;

    class RepairExtremesTest : public ::testing::Test
    {
    protected:
        RepairExtremesTest() : mTables("extreme_tables.txt"), mBuilder(10, 8)
        {
            mBuilder.SetPlayerType(TEAM_AXIS, Player::TYPE_LOCAL_USER);
            mBuilder.SetState(Game::STATE_START_TURN);
        }

        void LoadAndStartTurn()
        {
            mGame = mBuilder.Load("battle/versus.mis");
            ASSERT_TRUE(mGame);
            mLog.reset(new GameEventLog(*mGame));
            RunUpdates(*mGame);
        }

        ScopedFixtureTables mTables;
        MatchBuilder mBuilder;
        std::unique_ptr<Game> mGame;
        std::unique_ptr<GameEventLog> mLog;
    };
}

// Two trucks give 2 × 10 and the capital 2 more: capped at 10 − 5 = 5
// points, priced 5 × 50000 / 10, of which the team pays the 5000 it has.
TEST_F(RepairExtremesTest, AHugeRepairHealsToFullAndCostsAtMostTheMoney)
{
    mBuilder.GetMap().SetTerrainType(4, REPAIR_ROW, TERRAIN_TYPE_CAPITAL_CITY);
    mBuilder.GetMap().SetOwner(4, REPAIR_ROW, TEAM_ALLIES);
    mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, REPAIR_ROW)).SetHealth(5);
    mBuilder.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, REPAIR_ROW);
    mBuilder.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, REPAIR_ROW);
    mBuilder.SetMoney(TEAM_ALLIES, 5000);
    LoadAndStartTurn();

    ASSERT_EQ(mLog->Records<GameEvent::UnitRepaired>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::UnitRepaired>()[0].GetHealthGained(), 5);
    EXPECT_EQ(mLog->Records<GameEvent::UnitRepaired>()[0].GetMoneyCost(), 5000);
    EXPECT_EQ(mGame->GetUnit(0)->GetHealth(), 10);
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), 0);
}

// The truck adds nothing to the factory's 2, which also refills the
// ammunition; a unit of price 0 is repaired for nothing.
TEST_F(RepairExtremesTest, ANoughtRepairAndPriceAddNothingAndCostNothing)
{
    mBuilder.GetMap().SetTerrainType(4, REPAIR_ROW, TERRAIN_TYPE_FACTORY);
    mBuilder.GetMap().SetOwner(4, REPAIR_ROW, TEAM_ALLIES);
    Unit& tank = mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, REPAIR_ROW));
    tank.SetHealth(5);
    tank.SetAmmoGun1(1);
    mBuilder.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, REPAIR_ROW);
    mBuilder.SetMoney(TEAM_ALLIES, 5000);
    LoadAndStartTurn();

    ASSERT_EQ(mLog->Records<GameEvent::UnitRepaired>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::UnitRepaired>()[0].GetHealthGained(), 2);
    EXPECT_EQ(mLog->Records<GameEvent::UnitRepaired>()[0].GetMoneyCost(), 0);
    EXPECT_EQ(mGame->GetUnit(0)->GetHealth(), 7);
    EXPECT_EQ(mGame->GetUnit(0)->GetAmmoGun1(), 4);
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), 5000);
}
