#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game.h"
#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/scoped_tables.h"
#include "support/test_paths.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Battles fought while a card is in play. The numbers are worked out by hand
// from the battle rules and tests/fixtures/battle/tables.txt: infantry gun 2
// against infantry does damage 55, suppression 30, initiative 50; infantry
// defence on grass is 10. Every battle is played for real with seed 25, whose
// draws of RandomBetween(1, 100) are 95 (attack), 42 (suppression) and 1
// (counterattack): a strength becomes its tens plus one when the draw is
// below the remainder times ten.

namespace
{
    const unsigned int SEED = 25;

    struct CardBattle
    {
        const char* mName;
        // No card when empty.
        const char* mCardName;
        Team mOwner;
        int mAttackerEndHealth;
        int mDefenderEndHealth;
        int mRawAttack;
        int mDefenderEndSuppression;
        int mRawCounter;
        int mCounterPoints;
    };

    void PrintTo(const CardBattle& battle, std::ostream* out)
    {
        *out << battle.mName;
    }

    // The allied infantry at 3,1 attacks the axis infantry at 4,1, both
    // on grass at full health, in the allies' turn.
    const CardBattle CARD_BATTLES[] = {
        // attack 55 × 90 / 100 = 49: 4 (95 < 90 fails); defender at 6.
        // suppression 30: 3. The defender answers with 10 − 4 × 50 / 100 = 8
        // health: 80 − 30 = 50 percent; 55 × 50 / 100 = 27; × 90 / 100 = 24:
        // 2 + (1 < 40) = 3.
        {"no card", "", TEAM_ALLIES, 7, 6, 49, 3, 24, 3},
        // damage 110: attack 99, 9 + (95 < 90 fails) = 9; defender at 1,
        // answers with 10 − 9 × 50 / 100 = 6: 60 − 30 = 30 percent;
        // 55 × 30 / 100 = 16; × 90 / 100 = 14: 1 + (1 < 40) = 2.
        // suppression afterwards min(1, 3) = 1.
        {"the attacker's Double Damage", "Double Damage", TEAM_ALLIES, 8, 1, 99, 1, 14, 2},
        // The defender is gassed to suppression 10 before the battle: the
        // attack is as without a card, but the answer has 80 − 130 percent,
        // none at all. Suppression afterwards min(6, 10 + 3) = 6.
        {"the attacker's Poison Gas", "Poison Gas", TEAM_ALLIES, 10, 6, 49, 6, 0, 0},
        // "Fortify" shields only in the other team's turn: the allies'
        // own card changes nothing in their turn.
        {"the attacker's Fortify", "Fortify", TEAM_ALLIES, 7, 6, 49, 3, 24, 3},
        // The axis played "Fortify" in its turn before: no damage, but the
        // suppression (3) still lands. The defender answers whole: 100 − 30
        // = 70 percent; 55 × 70 / 100 = 38; × 90 / 100 = 34: 3 + (1 < 40) = 4.
        {"the defender's Fortify", "Fortify", TEAM_AXIS, 6, 10, 0, 3, 34, 4},
    };

    class CardBattleTest : public ::testing::TestWithParam<CardBattle>
    {
    protected:
        void SetUp() override
        {
            bool ok = false;
            mFactory.reset(new CardFactory(TestPaths::Source("data/cards.txt"), ok));
            ASSERT_TRUE(ok);
        }

        ScopedFixtureTables mTables{"tables.txt"};
        std::unique_ptr<CardFactory> mFactory;
    };
}

TEST_P(CardBattleTest, CardInPlayChangesTheBattle)
{
    const CardBattle& battle = GetParam();
    MatchBuilder builder(8, 4);
    const UnitId attacker = builder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 1);
    const UnitId defender = builder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 1);
    builder.SetState(Game::STATE_TURN_IN_PROGRESS);
    builder.SetPlayerType(TEAM_AXIS, Player::TYPE_LOCAL_USER);
    builder.SetCurrentTeam(battle.mOwner);
    std::unique_ptr<Game> game = builder.Load("battle/versus.mis");
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    RunUpdates(*game);

    if (*battle.mCardName)
    {
        Deck* deck = game->GetPlayer(battle.mOwner)->GetDeck();
        deck->AddCard(mFactory->CreateCard(battle.mCardName));
        game->AddCommand(GameCommand::PlayCard(0));
        RunUpdates(*game);
        ASSERT_EQ(deck->GetCardState(0), Deck::CARD_STATE_IN_PLAY);
    }
    if (game->GetCurrentTeam() != TEAM_ALLIES)
    {
        game->AddCommand(GameCommand::EndTurn());
        RunUpdates(*game);
    }
    ASSERT_EQ(game->GetCurrentTeam(), TEAM_ALLIES);
    ASSERT_EQ(game->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);

    SeedRandom(SEED);
    game->AddCommand(GameCommand::Attack(attacker, defender));
    RunUpdates(*game);

    ASSERT_EQ(log.Records<GameEvent::BattleResult>().size(), 1u);
    const GameEvent::BattleResult& result = log.Records<GameEvent::BattleResult>()[0];
    EXPECT_EQ(result.GetAttackerEndHealth(), battle.mAttackerEndHealth);
    EXPECT_EQ(result.GetDefenderEndHealth(), battle.mDefenderEndHealth);
    EXPECT_EQ(result.GetApproxDefenderDamageReceivedPercent(), battle.mRawAttack);
    EXPECT_EQ(result.GetDefenderEndSuppression(), battle.mDefenderEndSuppression);
    EXPECT_EQ(result.GetApproxAttackerDamageReceivedPercent(), battle.mRawCounter);
    EXPECT_EQ(result.GetAttackerDamageReceived(), battle.mCounterPoints);
    // The match carries the result out.
    EXPECT_EQ(game->GetUnit(attacker)->GetHealth(), battle.mAttackerEndHealth);
    EXPECT_EQ(game->GetUnit(defender)->GetHealth(), battle.mDefenderEndHealth);
}

INSTANTIATE_TEST_SUITE_P(InPlay, CardBattleTest, ::testing::ValuesIn(CARD_BATTLES));
