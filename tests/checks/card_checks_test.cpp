/*
 * Checks the card rules of a Game: CanPlayCard accepts an index only if it names an available card
 * of the current team's deck while no card of that deck is in play, and IsCardInPlay reports a
 * team's in-play cards, optionally under an exact name. Decks are filled with InertCard objects,
 * whose Execute does nothing, so the tests see only the card states they set through the deck.
 */
#include "check_match.h"
#include "check_tables.h"

#include "game/card.h"
#include "game/deck.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

// Cards: one at a time per deck, only cards still available, and only
// indices that name a card of the current player's deck.

namespace
{
    class InertCard : public Card
    {
    public:
        explicit InertCard(const std::string& name) : Card(name, "", "") {}

        // Left empty, since these tests only query the checks.
        void Execute(Game&, bool) override {}
    };

    class CardChecksTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mTables.SetStandard();
            mTables.Install();
            MatchBuilder match(10, 8);
            match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
            mGame = StartCheckMatch(match);
            ASSERT_TRUE(mGame);
        }

        // A deck of the given cards, all available.
        Deck* FillDeck(Team team, std::initializer_list<const char*> names)
        {
            Deck* deck = mGame->GetPlayer(team)->GetDeck();
            for (const char* name : names)
                deck->AddCard(new InertCard(name));
            return deck;
        }

        CheckTables mTables;
        std::unique_ptr<Game> mGame;
    };
}

TEST_F(CardChecksTest, OnlyAnAvailableCardOfTheCurrentDeckMayBePlayed)
{
    Deck* deck = FillDeck(TEAM_ALLIES, {"Mud", "Rust", "Poison Gas"});
    deck->SetCardState(1, Deck::CARD_STATE_USED);
    const struct
    {
        int index;
        bool canPlay;
    } CASES[] = {{0, true}, {1, false}, {2, true}, {3, false}, {-1, false}, {INT_MAX, false}, {INT_MIN, false}};
    for (const auto& testCase : CASES)
        EXPECT_EQ(mGame->CanPlayCard(GameCommand::PlayCard(testCase.index)), testCase.canPlay) << testCase.index;
}

TEST_F(CardChecksTest, NoCardMayBePlayedWhileAnotherOfTheSameDeckIsInPlay)
{
    Deck* deck = FillDeck(TEAM_ALLIES, {"Mud", "Rust", "Poison Gas"});
    // One card in play blocks every index of the deck, its own included.
    deck->SetCardState(2, Deck::CARD_STATE_IN_PLAY);
    EXPECT_FALSE(mGame->CanPlayCard(GameCommand::PlayCard(0)));
    EXPECT_FALSE(mGame->CanPlayCard(GameCommand::PlayCard(1)));
    EXPECT_FALSE(mGame->CanPlayCard(GameCommand::PlayCard(2)));

    // Once that card is used, the deck is free to play again.
    deck->SetCardState(2, Deck::CARD_STATE_USED);
    EXPECT_TRUE(mGame->CanPlayCard(GameCommand::PlayCard(0)));
}

TEST_F(CardChecksTest, TheOtherTeamsCardInPlayDoesNotBlockTheCurrentTeam)
{
    FillDeck(TEAM_ALLIES, {"Mud"});
    Deck* axisDeck = FillDeck(TEAM_AXIS, {"Rust"});
    // Axis's card is in play, but Allies is the current team and its own deck has nothing in play.
    axisDeck->SetCardState(0, Deck::CARD_STATE_IN_PLAY);
    EXPECT_TRUE(mGame->CanPlayCard(GameCommand::PlayCard(0)));
}

TEST_F(CardChecksTest, AnEmptyDeckHasNothingToPlay)
{
    // Without cards, index 0 is already out of range.
    EXPECT_FALSE(mGame->CanPlayCard(GameCommand::PlayCard(0)));
    EXPECT_FALSE(mGame->IsCardInPlay(TEAM_ALLIES));
    EXPECT_FALSE(mGame->IsCardInPlay(TEAM_ALLIES, "Mud"));
}

TEST_F(CardChecksTest, ACardIsInPlayForItsOwnTeamAndUnderItsExactName)
{
    Deck* deck = FillDeck(TEAM_AXIS, {"Mud", "Rust", "Poison Gas"});
    deck->SetCardState(0, Deck::CARD_STATE_USED);
    deck->SetCardState(1, Deck::CARD_STATE_IN_PLAY);

    EXPECT_TRUE(mGame->IsCardInPlay(TEAM_AXIS));
    EXPECT_FALSE(mGame->IsCardInPlay(TEAM_ALLIES));
    EXPECT_TRUE(mGame->IsCardInPlay(TEAM_AXIS, "Rust"));
    EXPECT_FALSE(mGame->IsCardInPlay(TEAM_AXIS, "Mud")) << "used, no longer in play";
    EXPECT_FALSE(mGame->IsCardInPlay(TEAM_AXIS, "Poison Gas")) << "still available";
    // Names must match exactly: a lower-case letter or a trailing space fails.
    EXPECT_FALSE(mGame->IsCardInPlay(TEAM_AXIS, "rust"));
    EXPECT_FALSE(mGame->IsCardInPlay(TEAM_AXIS, "Rust "));
    EXPECT_FALSE(mGame->IsCardInPlay(TEAM_ALLIES, "Rust"));
}
