/*
 * Sends one unit's chosen move to the command sink in order. A merge replaces the move when the
 * game allows joining the unit already on the destination. Any attack follows the move or merge. A
 * unit that neither merged nor attacked, and whose move leaves it on its own tile or is absent,
 * tries unloading and then waits.
 */
#include "ai/move_executor.h"

#include "ai/ai_command_sink.h"
#include "ai/ai_move.h"
#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"

void MoveExecutor::DoMove(const Unit* unit, const AiMove& move)
{
    bool merged = false;
    if (move.hasMove)
    {
        const UnitId occupant = mGame->GetMap()->GetUnitId(move.move.GetDestTileX(), move.move.GetDestTileY());
        if (occupant != INVALID_UNIT_ID)
        {
            const GameCommand::MergeUnits merge(unit->GetUnitId(), occupant);
            // The game's own check decides. When it refuses, the plain move goes out even though
            // the destination is occupied.
            if (mGame->CanMergeUnits(merge, nullptr))
            {
                mSink->Add(merge);
                merged = true;
            }
        }
        if (!merged)
            mSink->Add(move.move);
    }
    if (move.hasAttack)
    {
        mSink->Add(move.attack);
        return;
    }
    // After a merge, no unloading or wait is added.
    if (merged)
        return;
    // A move whose destination equals the unit's tile counts as staying, e.g. a unit at (3, 4)
    // moved to (3, 4).
    const bool staysPut = !move.hasMove ||
                          (move.move.GetDestTileX() == unit->GetTileX() && move.move.GetDestTileY() == unit->GetTileY());
    if (staysPut)
    {
        mTransport.TryUnloadingFromTransport(unit);
        mSink->Add(GameCommand::Wait(unit->GetUnitId()));
    }
}
