#pragma once

#include "ai/target_search.h"

#include <memory>

class Game;
class Path;
class Unit;

// Picks the goal a unit heads for when what lies in reach this turn does
// not settle its move: cargo or a building for a transport, a building to
// capture, the own capital under threat, a place to be repaired, a
// transport for infantry, the nearest enemy it can hit. The goal is a path
// from the unit's tile, which the move choice follows.
class RallyPointChooser
{
public:
    RallyPointChooser(const Game* game, const TargetSearch* search) : mGame(game), mSearch(search) {}

    // The path to the unit's goal, or null when it has none.
    std::unique_ptr<Path> ChooseRallyPoint(const Unit* unit) const;

private:
    bool FindGoal(const Unit* unit, Path& path) const;

    const Game* mGame;
    const TargetSearch* mSearch;
};
