#pragma once

#include <cstdint>
#include <vector>

class Card;
class DataStream;

// The cards one player carries into one battle, each with its play state. A
// card's index is its identity within the battle (the play command and the
// played-card notice carry it), so the order never changes once built.
class Deck
{
public:
    enum CardState : int32_t
    {
        CARD_STATE_AVAILABLE = 0,
        CARD_STATE_IN_PLAY = 1, // in force until its owner's next turn set-up
        CARD_STATE_USED = 2
    };

    Deck();
    Deck(DataStream& stream, bool& ok);
    ~Deck();

    static Deck* Load(DataStream& stream);
    bool Save(DataStream& stream);

    // Takes ownership; the card starts available.
    void AddCard(Card* card);

    int GetCardCount() const;
    Card* GetCard(int index) const;
    CardState GetCardState(int index) const;
    void SetCardState(int index, CardState state);

    // True when a card is in play; `index` then receives the lowest such
    // index, and is left alone otherwise.
    bool FindInUseCard(int& index) const;

private:
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;

    std::vector<Card*> mCards;
    std::vector<CardState> mCardStates;
};
