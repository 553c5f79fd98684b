#pragma once

#include "game/tile_list.h"

#include <cstdint>
#include <vector>

class Game;

// The sum of the squared distances from a tile to each of a set of units'
// tiles, as move choice weighs destinations by it. The sums asked for are
// kept while the set stays the same: the enemies stand still through the
// opponent's turn, so most of its units weigh their moves against the same
// set.
class UnitDistanceSums
{
public:
    explicit UnitDistanceSums(const Game* game) : mGame(game) {}

    // The units' tiles; the sums kept so far are forgotten unless the tiles
    // are those of the last call.
    void SetUnitTiles(const TileList& unitTiles);
    // Wraps around like the unsigned 32-bit sum it is.
    uint32_t Get(int tileX, int tileY) const;

private:
    const Game* mGame;
    TileList mUnitTiles;
    mutable std::vector<uint32_t> mSums;
    mutable std::vector<char> mKnown;
};
