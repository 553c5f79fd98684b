#pragma once

#include "game/game_types.h"

class AiPlayer;
class DataStream;
class Deck;
class Game;

// One side of a match: who plays the team (a person here, the person at the
// other computer, or the computer opponent), the team's money and its deck.
class Player
{
public:
    enum Type : int32_t
    {
        TYPE_LOCAL_USER = 0,
        TYPE_REMOTE_USER = 1,
        TYPE_CPU = 2
    };

    // Takes ownership of the deck, which must be given. The match is the one
    // the computer opponent plays in; a player made without one (only to
    // write its record) has no opponent.
    Player(Team team, Type type, Deck* deck, Game* game);
    // Reads the player record; `ok` tells whether it was whole and sound.
    Player(DataStream& stream, Game* game, bool& ok);
    ~Player();

    // A new player read from the stream, or null for a damaged record.
    static Player* Load(DataStream& stream, Game* game);
    bool Save(DataStream& stream);

    Team GetTeam() const { return mTeam; }
    Type GetType() const { return mType; }
    bool IsLocalUser() const { return mType == TYPE_LOCAL_USER; }

    int GetMoney() const { return mMoney; }
    void SetMoney(int money) { mMoney = money; }

    Deck* GetDeck() { return mDeck; }
    const Deck* GetDeck() const { return mDeck; }

    bool GetDisableFogOfWar() const { return mDisableFogOfWar; }
    void SetDisableFogOfWar(bool disable) { mDisableFogOfWar = disable; }

    // Lets the computer opponent take its next step; the match calls it for
    // the current team when nothing is waiting to be applied or shown.
    void Update();

    // The joining computer of a network match sees the host's local player
    // as remote and the other way round. Only people can be swapped.
    void SwapLocalAndRemote();

private:
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Team mTeam;
    Type mType;
    Deck* mDeck;
    AiPlayer* mAiPlayer;
    int mMoney;
    bool mDisableFogOfWar;
};
