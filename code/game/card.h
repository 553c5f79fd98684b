#pragma once

#include <string>

class Game;

// A one-off power that a player holds in a deck. The name is the identity of
// the kind: save files, decks, campaign records, scripts and the rank table
// all store it, so it is always the exact name of one of the card kinds.
// Cards are made only through CardFactory::CreateCard.
class Card
{
public:
    Card(const std::string& name, const std::string& picture, const std::string& description);
    virtual ~Card();

    const std::string& GetName() const { return mName; }
    const std::string& GetPicture() const { return mPicture; }
    const std::string& GetDescription() const { return mDescription; }

    // Applies the card's effect to the current team when `apply` is true;
    // withdraws a lasting effect when it is false (at the owner's next turn
    // set-up, when the owner is again the current team).
    virtual void Execute(Game& game, bool apply) = 0;

private:
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    std::string mName;
    std::string mPicture;
    std::string mDescription;
};
