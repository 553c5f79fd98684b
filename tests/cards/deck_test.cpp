/*
 * Checks Deck, an ordered list of cards where each card has a state of available, in play or used,
 * and its binary record. The record is a big-endian 32-bit count, then for each card a
 * length-prefixed name and a state word, and the helpers below build exactly these pieces.
 * Deck::Load rebuilds cards by name through the CardFactory singleton. The fixture therefore
 * creates the singleton from the shipped card file before each test and destroys it after. Load
 * returns null on any count, state, name or length it cannot accept.
 */
#include "data_stream/memory_data_stream.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/match_bounds.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <climits>

#include <memory>
#include <string>
#include <vector>

namespace
{
    // Writes the four bytes most significant first. Casting to unsigned keeps the bit pattern of
    // negative values: Word(258) is 00 00 01 02, and Word(-1) is four 0xFF bytes.
    std::string Word(int value)
    {
        const unsigned word = static_cast<unsigned>(value);
        return std::string{static_cast<char>(word >> 24), static_cast<char>(word >> 16),
                           static_cast<char>(word >> 8), static_cast<char>(word)};
    }

    // A length-prefixed string: Text("Mud") is Word(3) followed by "Mud", 7 bytes.
    std::string Text(const std::string& text)
    {
        return Word(static_cast<int>(text.size())) + text;
    }

    class DeckTest : public testing::Test
    {
    protected:
        void SetUp() override { ASSERT_TRUE(CardFactory::CreateSingleton(TestPaths::Source("data/cards.txt"))); }
        void TearDown() override { CardFactory::DestroySingleton(); }

        // The state is set on the card just appended, which is always at index count - 1.
        static void Add(Deck& deck, const char* name, Deck::CardState state)
        {
            deck.AddCard(CardFactory::GetSingleton()->CreateCard(name));
            deck.SetCardState(deck.GetCardCount() - 1, state);
        }

        // The stream lives only inside this call. Load must read all it needs before returning.
        static std::unique_ptr<Deck> Read(const std::string& bytes)
        {
            MemoryDataStream stream(bytes);
            return std::unique_ptr<Deck>(Deck::Load(stream));
        }
    };
}

TEST_F(DeckTest, NewCardsAreAvailableInOrder)
{
    Deck deck;
    EXPECT_EQ(deck.GetCardCount(), 0);
    deck.AddCard(CardFactory::GetSingleton()->CreateCard("Mud"));
    deck.AddCard(CardFactory::GetSingleton()->CreateCard("Rust"));
    ASSERT_EQ(deck.GetCardCount(), 2);
    EXPECT_EQ(deck.GetCard(0)->GetName(), "Mud");
    EXPECT_EQ(deck.GetCard(1)->GetName(), "Rust");
    EXPECT_EQ(deck.GetCardState(0), Deck::CARD_STATE_AVAILABLE);
    EXPECT_EQ(deck.GetCardState(1), Deck::CARD_STATE_AVAILABLE);
}

// FindInUseCard reports the lowest index in the in-play state, so Rust at 1 wins over Medic at 3
// and the used Mud at 0 is skipped. The -7 sentinel shows that the index is left untouched when no
// card is in play, including in an empty deck.
TEST_F(DeckTest, FindInUseCardGivesTheLowestCardInPlay)
{
    Deck deck;
    Add(deck, "Mud", Deck::CARD_STATE_USED);
    Add(deck, "Rust", Deck::CARD_STATE_IN_PLAY);
    Add(deck, "Blitz", Deck::CARD_STATE_AVAILABLE);
    Add(deck, "Medic", Deck::CARD_STATE_IN_PLAY);
    int index = -7;
    EXPECT_TRUE(deck.FindInUseCard(index));
    EXPECT_EQ(index, 1);

    deck.SetCardState(1, Deck::CARD_STATE_USED);
    deck.SetCardState(3, Deck::CARD_STATE_USED);
    index = -7;
    EXPECT_FALSE(deck.FindInUseCard(index));
    EXPECT_EQ(index, -7);

    Deck empty;
    EXPECT_FALSE(empty.FindInUseCard(index));
    EXPECT_EQ(index, -7);
}

TEST_F(DeckTest, RecordBytes)
{
    Deck empty;
    MemoryDataStream emptyStream;
    EXPECT_TRUE(empty.Save(emptyStream));
    EXPECT_EQ(emptyStream.GetBytes(), Word(0));

    Deck deck;
    Add(deck, "Mud", Deck::CARD_STATE_AVAILABLE);
    MemoryDataStream stream;
    EXPECT_TRUE(deck.Save(stream));
    // Written out: Word(1), Text("Mud"), Word(0). That is 4 + 4 + 3 + 4 = 15 bytes, so the length
    // must be given explicitly because of the embedded zeros.
    EXPECT_EQ(stream.GetBytes(), std::string("\x00\x00\x00\x01\x00\x00\x00\x03Mud\x00\x00\x00\x00", 15));
}

TEST_F(DeckTest, RoundTripKeepsNamesOrderAndStates)
{
    Deck deck;
    Add(deck, "Double Damage", Deck::CARD_STATE_USED);
    Add(deck, "Funds ($10,000)", Deck::CARD_STATE_IN_PLAY);
    Add(deck, "+Monocle", Deck::CARD_STATE_AVAILABLE);
    MemoryDataStream stream;
    ASSERT_TRUE(deck.Save(stream));
    const std::string bytes = stream.GetBytes();
    // Reading the expected bytes against the states set above shows that used is saved as 2, in
    // play as 1 and available as 0.
    EXPECT_EQ(bytes, Word(3) + Text("Double Damage") + Word(2) + Text("Funds ($10,000)") + Word(1) +
                         Text("+Monocle") + Word(0));

    // Load reads back from the same stream that Save just filled.
    std::unique_ptr<Deck> copy(Deck::Load(stream));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetCardCount(), 3);
    EXPECT_EQ(copy->GetCard(0)->GetName(), "Double Damage");
    EXPECT_EQ(copy->GetCard(1)->GetName(), "Funds ($10,000)");
    EXPECT_EQ(copy->GetCard(2)->GetName(), "+Monocle");
    EXPECT_EQ(copy->GetCardState(0), Deck::CARD_STATE_USED);
    EXPECT_EQ(copy->GetCardState(1), Deck::CARD_STATE_IN_PLAY);
    EXPECT_EQ(copy->GetCardState(2), Deck::CARD_STATE_AVAILABLE);
    // The copy carries the texts of the card file, not only the names.
    EXPECT_EQ(copy->GetCard(2)->GetDescription(), deck.GetCard(2)->GetDescription());

    // Saving the loaded copy must reproduce the first record byte for byte.
    MemoryDataStream again;
    ASSERT_TRUE(copy->Save(again));
    EXPECT_EQ(again.GetBytes(), bytes);
}

// A count or a state that no deck has means a damaged record: the deck, and
// with it the match, is refused.
TEST_F(DeckTest, CountsAndStatesThatNoDeckHasAreRefused)
{
    // In the last case the first card is valid, so one bad state later in the record is enough to
    // refuse the whole deck.
    const std::pair<const char*, std::string> cases[] = {
        {"negative count", Word(-3)},
        {"count at the smallest int", Word(INT_MIN)},
        {"more cards than a deck holds", Word(MatchBounds::MAX_DECK_CARDS + 1) + Text("Mud") + Word(0)},
        {"state 7", Word(1) + Text("Mud") + Word(7)},
        {"state -1", Word(2) + Text("Mud") + Word(0) + Text("Mud") + Word(-1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.second), nullptr) << c.first;

    // A count of zero with nothing after it is the one valid record here and yields an empty deck.
    std::unique_ptr<Deck> empty = Read(Word(0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetCardCount(), 0);
}

TEST_F(DeckTest, DamagedRecordsFail)
{
    const std::string cases[] = {
        // Two cards announced, one present: the second name reads as empty.
        Word(2) + Text("Mud") + Word(0),
        // A name that is no card kind.
        Word(1) + Text("Sunshine") + Word(0),
        Word(1) + Text("mud") + Word(0),
        // The state word is cut off.
        Word(1) + Text("Mud") + std::string("\x00\x00", 2),
        // The name is cut off.
        Word(1) + Word(10) + "Mud",
        // Nothing at all.
        std::string(),
        // A string length that is negative.
        Word(1) + Word(-1),
    };
    // PrintToString escapes the raw bytes, so a failing case can be identified in the output.
    for (const std::string& bytes : cases)
        EXPECT_EQ(Read(bytes), nullptr) << testing::PrintToString(bytes);
}

TEST_F(DeckTest, WithoutCardTextsNoCardCanBeRead)
{
    // TearDown destroys the singleton again, so destroying it twice must be harmless. A deck of
    // zero cards still loads, because no card has to be made.
    CardFactory::DestroySingleton();
    EXPECT_EQ(Read(Word(1) + Text("Mud") + Word(0)), nullptr);
    std::unique_ptr<Deck> empty = Read(Word(0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetCardCount(), 0);
}
