#pragma once

#include <vector>

// One tile of the board: column x and row y.
struct Tile
{
    Tile(int tileX, int tileY) : x(tileX), y(tileY) {}

    int x;
    int y;
};

// The tiles a unit can reach or attack, in the order they were found. It is a
// plain growable array; duplicates are kept.
class TileList : public std::vector<Tile>
{
public:
    bool Contains(int tileX, int tileY) const;
};
