/*
 * Counts one team's units by type in a single pass at construction; the getters only read those
 * fixed counts.
 */
#include "ai/unit_counter.h"

#include "game/game.h"
#include "game/unit.h"
#include "utils/assert.h"

// mCounts() sets every count to zero before the pass.
UnitCounter::UnitCounter(const Game& game, Team team) : mCounts(), mTotal(0)
{
    for (int index = 0; index < game.GetUnitCount(); ++index)
    {
        const Unit* unit = game.GetUnitByIndex(index);
        if (unit->GetTeam() != team || unit->IsInTransport())
            continue;
        ++mCounts[unit->GetUnitType()];
        ++mTotal;
    }
}

int UnitCounter::GetCount(UnitType unitType) const
{
    ASSERT(unitType >= 0 && unitType < UNIT_TYPE_COUNT);
    return mCounts[unitType];
}
