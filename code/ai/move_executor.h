#pragma once

#include "ai/transport_actions.h"

class AiCommandSink;
class Game;
class Unit;
struct AiMove;

// Turns the chosen move of a unit into the commands a person would give:
// a merge when the destination holds a unit it can join, else the move;
// then the attack, or, for a unit that stays, an unloading and the end of
// its turn.
class MoveExecutor
{
public:
    MoveExecutor(const Game* game, AiCommandSink* sink) : mGame(game), mSink(sink), mTransport(game, sink) {}

    void DoMove(const Unit* unit, const AiMove& move);

private:
    const Game* mGame;
    AiCommandSink* mSink;
    TransportActions mTransport;
};
