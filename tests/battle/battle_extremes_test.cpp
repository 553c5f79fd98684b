#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/scoped_tables.h"

#include "game/game.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <memory>

// Tables, missions and saves come from files that anyone can edit. The
// extreme fixture (tests/fixtures/battle/extreme_tables.txt) holds the ends
// of the columns' ranges where the battle reads its numbers:
//   infantry gun 2 against infantry: damage 1000, suppression and
//     initiative 100
//   infantry gun 2 against sniper: initiative 0
//   defence of infantry on grass 0, of a sniper in a forest and of a tank
//     on grass 100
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
        // Damage 1000 × 16 against no defence: the defender is destroyed,
        // and initiative 100 leaves it no answer.
        {"largest damage and multiplier against no defence", UNIT_TYPE_INFANTRY, 16, UNIT_TYPE_INFANTRY,
         TERRAIN_TYPE_GRASS, 0, 10, false},
        // Defence 100 takes away the whole attack: nothing, not a heal. The
        // tank, and the sniper below, answer.
        {"whole defence", UNIT_TYPE_INFANTRY, 1, UNIT_TYPE_TANK, TERRAIN_TYPE_GRASS, 10, 3, true},
        {"largest defence", UNIT_TYPE_INFANTRY, 1, UNIT_TYPE_SNIPER, TERRAIN_TYPE_FOREST, 10, 2, true},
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
