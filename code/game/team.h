#pragma once

#include "game/game_types.h"

// 0 and 1 swap; nobody (2) stays nobody.
Team GetOppositeTeam(Team team);

// "Allied Forces" or "Central Army".
const char* GetTeamName(Team team);
