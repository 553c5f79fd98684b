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

    // An enemy where it stands (enemies stay put while the opponent
    // thinks); whether it could hurt the handled unit, and whether its team
    // can see it, is asked when a tile near it is.
    struct Enemy
    {
        UnitId unitId;
        UnitType unitType;
        int tileX;
        int reachBound;
    };

    // The damage of each enemy type's guns to the handled unit's type, and
    // whether either does any at all.
    struct ThreatTable
    {
        int gun1[UNIT_TYPE_COUNT];
        int gun2[UNIT_TYPE_COUNT];
        bool mayThreaten[UNIT_TYPE_COUNT];
    };

    const Reach& GetReach(const Unit* enemy) const;
    // No tile the enemy could fire at lies farther from it than this.
    static int GetReachBound(const Unit* enemy);
    Danger FindDanger(int tileX, int tileY) const;
    // Whether either gun of the enemy would damage the handled unit.
    bool IsThreat(const Unit* enemy) const;
    void GatherThreats() const;
    // The enemies of the team by the row they stand in, kept through the
    // turn of the team they were gathered for.
    void GatherEnemies(Team team) const;

    const Game* mGame;
    // Per tile: its danger for the handled unit, or -1 until asked.
    mutable std::vector<signed char> mDanger;
    // The unit the map is for, until its threats are gathered.
    mutable const Unit* mUngatheredFor = nullptr;
    mutable Team mHandledTeam = TEAM_ALLIES;
    mutable ThreatTable mThreats;
    // The enemies by the row they stand in, each row by column, so that a
    // tile looks only at those near enough to reach it. They stand still
    // through a turn: they are gathered again only for another team or
    // another turn (-1 until gathered).
    mutable std::vector<std::vector<Enemy>> mEnemiesByRow;
    // Per enemy type, the largest reach bound of its units; and the largest
    // of those types that may threaten the handled unit.
    mutable int mLargestReachBoundOfType[UNIT_TYPE_COUNT] = {};
    mutable int mLargestReachBound = 0;
    mutable Team mEnemiesOf = TEAM_ALLIES;
    mutable int mEnemiesTurn = -1;
    mutable Team mEnemiesCurrentTeam = TEAM_ALLIES;
    mutable std::unordered_map<UnitId, Reach> mReaches;
};
