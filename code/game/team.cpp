/*
 * Maps each playing team to its display name and to the other side; an unexpected value asserts,
 * then gives an empty name or nobody.
 */
#include "game/team.h"

#include "utils/assert.h"

const char* GetTeamName(Team team)
{
    switch (team)
    {
    case TEAM_ALLIES: return "Allied Forces";
    case TEAM_AXIS: return "Central Army";
    default: ASSERT(false); return "";
    }
}

Team GetOppositeTeam(Team team)
{
    switch (team)
    {
    case TEAM_ALLIES: return TEAM_AXIS;
    case TEAM_AXIS: return TEAM_ALLIES;
    case TEAM_NOBODY: return TEAM_NOBODY;
    default: ASSERT(false); return TEAM_NOBODY;
    }
}
