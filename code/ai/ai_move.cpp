/*
 * Builds the four kinds of candidate move, marking the unused command with INVALID_UNIT_ID and a
 * false flag, and reports where the unit ends up.
 */
#include "ai/ai_move.h"

#include "game/unit.h"

AiMove::AiMove()
    : move(INVALID_UNIT_ID, 0, 0), attack(INVALID_UNIT_ID, INVALID_UNIT_ID), hasMove(false), hasAttack(false)
{
}

AiMove::AiMove(const GameCommand::MoveUnit& moveCommand)
    : move(moveCommand), attack(INVALID_UNIT_ID, INVALID_UNIT_ID), hasMove(true), hasAttack(false)
{
}

AiMove::AiMove(const GameCommand::Attack& attackCommand)
    : move(INVALID_UNIT_ID, 0, 0), attack(attackCommand), hasMove(false), hasAttack(true)
{
}

AiMove::AiMove(const GameCommand::MoveUnit& moveCommand, const GameCommand::Attack& attackCommand)
    : move(moveCommand), attack(attackCommand), hasMove(true), hasAttack(true)
{
}

void AiMove::GetDest(const Unit* unit, int& tileX, int& tileY) const
{
    // With a move, the destination comes from the command and the unit is never read; without one,
    // the unit's current tile is returned, so unit must then be non-null.
    if (hasMove)
    {
        tileX = move.GetDestTileX();
        tileY = move.GetDestTileY();
        return;
    }
    tileX = unit->GetTileX();
    tileY = unit->GetTileY();
}
