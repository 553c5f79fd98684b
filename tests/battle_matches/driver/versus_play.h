#pragma once

#include "game/game_types.h"

#include <ostream>
#include <set>

class Game;
class TestPlayer;
class Unit;

// The test player's way of playing a versus match, as steps that each give
// one input (and say what it means) or return false when they have nothing
// to do. A side's turn tries them in order: buy a unit through a free
// factory's window, fire at whatever the selected unit can hit, move it
// towards its goal, let it wait where it stands, leave it, select the next
// unit, end the turn. The first infantry walks onto the nearest city not
// the side's own and stays until the city is taken; the other infantry
// march on the enemy capital, every other unit on the nearest enemy (never
// onto the capital, which infantry must reach).
class VersusPlay
{
public:
    // What the side buys: infantry each turn; one infantry only, then it
    // fights on with what it has; or a tank whenever it can pay for one.
    enum class Reinforcement
    {
        INFANTRY,
        ONE_INFANTRY,
        ALL_OUT
    };

    explicit VersusPlay(Reinforcement reinforcement = Reinforcement::INFANTRY);

    // Space on a banner; true when it pressed it.
    static bool SkipBanner(TestPlayer& player);

    // The whole turn of the side at play, one input per call.
    void PlayTurn(TestPlayer& player);
    // The turn ended at once, by the button and by Return in turn.
    void EndTurn(TestPlayer& player);

    bool HasCaptured() const { return mCaptured; }
    void WriteResult(std::ostream& out) const;

private:
    void StartTurnIfNew(const Game& game);
    bool Reinforce(TestPlayer& player);
    bool BuyInWindow(TestPlayer& player);
    bool SelectNextUnit(TestPlayer& player);
    bool Attack(TestPlayer& player, const Unit& unit);
    bool MoveTowardsGoal(TestPlayer& player, const Unit& unit);
    bool WaitInPlace(TestPlayer& player, const Unit& unit);
    void Leave(TestPlayer& player, const Unit& unit);

    bool FindGoal(const Game& game, const Unit& unit, int& goalX, int& goalY);
    bool IsCapturing(const Unit& unit) const;

    Reinforcement mReinforcement;
    UnitType mBuying;
    int mTurn;
    Team mTurnTeam;
    bool mBought;
    std::set<UnitId> mLeftAlone;
    int mEndTurns;
    UnitId mCapturer;
    bool mCaptured;
    int mAttacks;
    int mMoves;
    int mBuys;
};
