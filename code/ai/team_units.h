#pragma once

#include "game/game_types.h"

#include <vector>

class Game;
class Unit;

// Each team's units in the match's order, carried ones too. Many of the
// opponent's choices walk the units of one team for every unit it handles;
// the lists are made again only when a unit has joined or left the match,
// so those walks pass over the other team's units no more.
class TeamUnits
{
public:
    explicit TeamUnits(const Game* game) : mGame(game) {}

    const std::vector<const Unit*>& Get(Team team) const;

private:
    const Game* mGame;
    mutable int mVersion = -1;
    mutable std::vector<const Unit*> mUnits[TEAM_COUNT];
};
