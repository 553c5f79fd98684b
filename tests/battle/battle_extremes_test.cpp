#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/scoped_tables.h"

#include "game/game.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <memory>

// Tables, missions and saves come from files that anyone can edit. The
// extreme fixture (tests/fixtures/battle/extreme_tables.txt) holds the
// largest and smallest 32-bit values where the battle reads its numbers:
//   infantry gun 2 against infantry: damage, suppression and initiative
//     2147483647
//   infantry gun 2 against sniper: initiative -2147483648
//   defence of infantry on grass -2147483648, of a sniper in a forest
//     2147483647, of a tank on grass 150
// A battle must still come out as a battle: no overflow (the sanitizer
// build checks every step), no negative strength, healths within 0..start.

namespace
{
    const int EXTREMES_ROW = 3;

    struct ExtremeCase
    {
        const char* mName;
        UnitType mAttackerType;
        int mAttackerMultiplier;
        UnitType mDefenderType;
        TerrainType mDefenderTerrain;
        int mDefenderEndHealth;
        int mAttackerEndHealth;
        // The defence takes the whole attack away.
        bool mAttackAbsorbed;
    };

    const ExtremeCase EXTREME_CASES[] = {
        // Damage 2147483647 × 16 against a defence of -2147483648: the
        // defender is destroyed, and initiative 2147483647 counts as 100, so
        // it cannot answer.
        {"largest damage, multiplier and negative defence", UNIT_TYPE_INFANTRY, 16, UNIT_TYPE_INFANTRY,
         TERRAIN_TYPE_GRASS, 0, 10, false},
        // Defence 150 takes away more than the whole attack: nothing, not a
        // heal. The tank, and the sniper below, answer an infantry whose
        // defence adds to every attack on it.
        {"defence above 100 percent", UNIT_TYPE_INFANTRY, 1, UNIT_TYPE_TANK, TERRAIN_TYPE_GRASS, 10, 0, true},
        {"largest defence", UNIT_TYPE_INFANTRY, 1, UNIT_TYPE_SNIPER, TERRAIN_TYPE_FOREST, 10, 0, true},
    };

    class BattleExtremesTest : public ::testing::Test
    {
    protected:
        BattleExtremesTest() : mTables("extreme_tables.txt") {}

        ScopedFixtureTables mTables;
    };
}

TEST_F(BattleExtremesTest, ExtremeTableValuesGiveSoundBattles)
{
    for (const ExtremeCase& extreme : EXTREME_CASES)
    {
        SCOPED_TRACE(extreme.mName);
        MatchBuilder builder(10, 8);
        builder.SetPlayerType(TEAM_AXIS, Player::TYPE_CPU);
        builder.SetState(Game::STATE_TURN_IN_PROGRESS);
        builder.GetUnit(builder.AddUnit(extreme.mAttackerType, TEAM_ALLIES, 3, EXTREMES_ROW))
            .SetDamageMultiplier(extreme.mAttackerMultiplier);
        builder.GetMap().SetTerrainType(4, EXTREMES_ROW, extreme.mDefenderTerrain);
        builder.AddUnit(extreme.mDefenderType, TEAM_AXIS, 4, EXTREMES_ROW);
        std::unique_ptr<Game> game = builder.Load("battle/versus.mis");
        ASSERT_TRUE(game);

        for (bool predict : {true, false})
        {
            SCOPED_TRACE(predict ? "predicted" : "played");
            SeedRandom(25);
            const GameEvent::BattleResult result = game->DetermineBattleResult(GameCommand::Attack(0, 1), predict);
            EXPECT_EQ(result.GetDefenderEndHealth(), extreme.mDefenderEndHealth);
            EXPECT_EQ(result.GetAttackerEndHealth(), extreme.mAttackerEndHealth);
            if (extreme.mAttackAbsorbed)
            {
                EXPECT_EQ(result.GetApproxDefenderDamageReceivedPercent(), 0);
            }
            else
            {
                EXPECT_GE(result.GetApproxDefenderDamageReceivedPercent(), 100);
            }
            EXPECT_GE(result.GetApproxAttackerDamageReceivedPercent(), 0);
            EXPECT_GE(result.GetDefenderDamageReceived(), 0);
            EXPECT_GE(result.GetAttackerDamageReceived(), 0);
            EXPECT_GE(result.GetDefenderEndSuppression(), 0);
            EXPECT_LE(result.GetDefenderEndSuppression(), result.GetDefenderEndHealth());
        }
    }
}
