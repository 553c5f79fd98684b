/*
 * Get fills both teams' lists in one pass over the match's units whenever the match's unit list
 * version has moved since the last fill, and otherwise returns the kept list.
 */
#include "ai/team_units.h"

#include "game/game.h"
#include "game/unit.h"
#include "utils/assert.h"

const std::vector<const Unit*>& TeamUnits::Get(Team team) const
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    if (mVersion != mGame->GetUnitListVersion())
    {
        for (std::vector<const Unit*>& units : mUnits)
            units.clear();
        // Every unit of a match belongs to one of the two teams.
        for (int index = 0; index < mGame->GetUnitCount(); ++index)
        {
            const Unit* unit = mGame->GetUnitByIndex(index);
            ASSERT(unit->GetTeam() == TEAM_ALLIES || unit->GetTeam() == TEAM_AXIS);
            mUnits[unit->GetTeam()].push_back(unit);
        }
        // This is recorded only after the refill, so the next call with an unchanged version skips
        // the pass.
        mVersion = mGame->GetUnitListVersion();
    }
    return mUnits[team];
}
