#pragma once

#include "game/game_types.h"

#include <unordered_map>
#include <vector>

class Game;
class Unit;

// For the unit being handled, the tiles that an enemy able to hurt it could
// fire at before the unit's next turn. Enemies hidden by the fog of war are
// left out: the opponent plans with what its team can see.
class DangerMap
{
public:
    enum Danger
    {
        DANGER_NONE = 0,
        DANGER_ENEMY_IN_RANGE = 1
    };

    // Nothing of the match is read until the map is allocated.
    explicit DangerMap(const Game* game) : mGame(game) {}

    // Makes room for every tile of the match's board.
    void Allocate();
    // Refills the map for the unit. The threats are gathered when a tile is
    // first asked about (a turn that ignores danger never asks), and their
    // reach is worked out only as tiles near them are asked about: a unit's
    // moves stay near it.
    void MarkDangerousTiles(const Unit* unit);
    // Tiles off the map are safe.
    Danger GetDanger(int tileX, int tileY) const;

private:
    // The tiles an enemy could fire at, worked out once for where it stands.
    // What it threatens depends only on its type, tile and movement: the
    // search looks through units and fog, and enemies stay put while the
    // opponent thinks.
    struct Reach
    {
        UnitType unitType;
        int tileX;
        int tileY;
        int movementRange;
        std::vector<bool> tiles; // per map tile
    };

    // An enemy able to hurt the handled unit, where it stands (enemies stay
    // put while the opponent thinks).
    struct Threat
    {
        UnitId unitId;
        int tileX;
        int reachBound;
    };

    const Reach& GetReach(const Unit* enemy) const;
    // No tile the enemy could fire at lies farther from it than this.
    static int GetReachBound(const Unit* enemy);
    Danger FindDanger(int tileX, int tileY) const;
    void GatherThreats() const;

    const Game* mGame;
    // Per tile: its danger for the handled unit, or -1 until asked.
    mutable std::vector<signed char> mDanger;
    // The threats to the handled unit, by the row they stand in, so that a
    // tile looks only at those near enough to reach it.
    mutable std::vector<std::vector<Threat>> mThreatsByRow;
    mutable int mLargestReachBound = 0;
    // The unit the map is for, until its threats are gathered.
    mutable const Unit* mUngatheredFor = nullptr;
    mutable std::unordered_map<UnitId, Reach> mReaches;
};
