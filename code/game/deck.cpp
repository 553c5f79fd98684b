/*
 * Holds one player's battle cards and their play states in two parallel vectors that share
 * indices. It stores them as a count followed by a name and state pair for each card. Loading
 * rebuilds each card through the card factory, so the factory must exist first. A bad count, name
 * or state, or a short read, makes Load return null.
 */
#include "game/deck.h"

#include "data_stream/data_stream.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/match_bounds.h"
#include "utils/assert.h"

#include <string>

Deck::Deck()
{
}

Deck::Deck(DataStream& stream, bool& ok)
{
    // Every early return below leaves ok false, which makes Load discard the partial deck.
    ok = false;
    int count = 0;
    stream.Read(&count);
    // A count outside the MatchBounds range is rejected before any card is made.
    if (!MatchBounds::IsWithin(count, 0, MatchBounds::MAX_DECK_CARDS))
        return;
    CardFactory* factory = CardFactory::GetSingleton();
    for (int i = 0; i < count; ++i)
    {
        std::string name;
        stream.Read(&name);
        // A name that is no card kind means a damaged record; a short record
        // reads its missing names as empty, which ends the loop at once.
        Card* card = factory ? factory->CreateCard(name) : nullptr;
        if (!card)
            return;
        CardState state = CARD_STATE_AVAILABLE;
        stream.ReadOrWriteEnum(DataStream::READ, &state);
        mCards.push_back(card);
        // A state the rules do not know would leave the card neither to play
        // nor ever used up.
        if (state != CARD_STATE_AVAILABLE && state != CARD_STATE_IN_PLAY && state != CARD_STATE_USED)
            return;
        mCardStates.push_back(state);
    }
    ok = stream.IsGood() && !stream.HadShortRead();
}

Deck::~Deck()
{
    // The deck owns its cards, including those passed to AddCard.
    for (Card* card : mCards)
        delete card;
}

Deck* Deck::Load(DataStream& stream)
{
    bool ok = false;
    Deck* deck = new Deck(stream, ok);
    if (!ok)
    {
        delete deck;
        return nullptr;
    }
    return deck;
}

bool Deck::Save(DataStream& stream)
{
    int count = GetCardCount();
    // Same order as the reading constructor: the count, then a name and a state for each card.
    stream.Write(&count);
    for (int i = 0; i < count; ++i)
    {
        // Only the name is stored; loading remakes the card and its texts through the factory.
        std::string name = mCards[i]->GetName();
        stream.Write(&name);
        stream.ReadOrWriteEnum(DataStream::WRITE, &mCardStates[i]);
    }
    return stream.IsGood();
}

void Deck::AddCard(Card* card)
{
    ASSERT(card);
    mCards.push_back(card);
    mCardStates.push_back(CARD_STATE_AVAILABLE);
}

int Deck::GetCardCount() const
{
    return static_cast<int>(mCards.size());
}

Card* Deck::GetCard(int index) const
{
    ASSERT(index >= 0 && index < GetCardCount());
    return mCards[index];
}

Deck::CardState Deck::GetCardState(int index) const
{
    ASSERT(index >= 0 && index < GetCardCount());
    return mCardStates[index];
}

void Deck::SetCardState(int index, CardState state)
{
    ASSERT(index >= 0 && index < GetCardCount());
    mCardStates[index] = state;
}

bool Deck::FindInUseCard(int& index) const
{
    for (int i = 0; i < GetCardCount(); ++i)
    {
        if (mCardStates[i] == CARD_STATE_IN_PLAY)
        {
            index = i;
            return true;
        }
    }
    return false;
}
