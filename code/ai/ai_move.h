#pragma once

#include "game/game_commands.h"

class Unit;

// One thing a unit could do now: stay, move, fire from where it stands, or
// move and then fire. A plain value, copied freely while moves are weighed.
struct AiMove
{
    // Stays where it is without firing.
    AiMove();
    explicit AiMove(const GameCommand::MoveUnit& move);
    explicit AiMove(const GameCommand::Attack& attack);
    AiMove(const GameCommand::MoveUnit& move, const GameCommand::Attack& attack);

    // Where the unit ends up: the move's tile, or its own without a move.
    void GetDest(const Unit* unit, int& tileX, int& tileY) const;

    GameCommand::MoveUnit move;   // meaningful with hasMove
    GameCommand::Attack attack;   // meaningful with hasAttack
    bool hasMove;
    bool hasAttack;
};
