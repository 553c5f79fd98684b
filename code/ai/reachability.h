#pragma once

#include "game/game_types.h"

#include <vector>

class Game;
class Unit;

// Which tiles a unit type could ever walk, sail or fly to from where it
// stands, over terrain alone: the parts of the board its movement costs
// connect. A way search over the whole board can only succeed inside the
// start's part, so a target search asks here first and spares itself the
// long, hopeless searches for targets across water or mountains.
//
// The parts are worked out once per unit type and kept until Forget; the
// board's terrain does not change during a match.
class Reachability
{
public:
    explicit Reachability(const Game* game) : mGame(game) {}

    // Whether a way from the unit's tile could end on a tile at exactly
    // `stopDistance` (0 or 1) from the target. False means no way search
    // can find one; true promises nothing.
    bool MayReach(const Unit* unit, int targetX, int targetY, int stopDistance) const;

    void Forget();

private:
    // Part numbers per tile for the unit's type, -1 where it cannot go.
    const std::vector<int>& GetParts(const Unit* unit) const;
    bool IsInReach(const Unit* unit, const std::vector<int>& parts, int tileX, int tileY) const;

    const Game* mGame;
    mutable std::vector<std::vector<int>> mParts;
};
