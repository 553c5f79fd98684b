#pragma once

#include "game/game_types.h"

#include <cstddef>
#include <vector>

class Game;
class Path;
class TileList;
class Unit;

// Every tile a unit can reach this turn from where it stands, and the
// cheapest way to each. The whole search runs in the constructor; the match
// asks it for the tiles a unit may move to, for the attack ranges that
// include moving first, and for the path of a move.
//
// Terrain costs the unit's movement cost for it, terrain it cannot cross and
// off-limits tiles are never entered, and entering or leaving an enemy's
// zone of control takes all the movement the unit has left. Unless told to
// ignore units, the search lets the unit pass its own units without stopping
// on them, stops at enemies it can see, and treats enemies it cannot see as
// absent: running into them is an ambush, which the match deals with.
class PathFinderDijkstra
{
public:
    // The cost of a tile that has not been reached.
    static constexpr int UNREACHED_COST = 999999;

    struct Coords
    {
        int mX = 2147483647;
        int mZ = 2147483647;
    };

    // What the search knows of one tile.
    struct Tile
    {
        Coords mCoords;
        bool mHasPredecessor = false;
        Coords mPredecessor;
        Direction mDirection = DIRECTION_NONE; // of the step from the predecessor
        int mCost = UNREACHED_COST;            // the least movement spent to get here
        bool mClosed = false;                  // settled, or never enterable
        bool mCanStop = true;                  // a move may end here
    };

    PathFinderDijkstra(const Unit* unit, const Game& game, bool ignoreUnits);

    // Whether the unit can end its move on the tile this turn, and at what
    // movement cost. Any tile may be asked about: a command from the other
    // computer may name one off the map.
    bool CanReach(int x, int z, int* cost = nullptr) const;
    // Every tile that CanReach accepts, rows from the top and each row from
    // the left, and when `costs` is given the cost of each. The lists are
    // added to.
    void GetReachableTiles(TileList& tiles, std::vector<int>* costs) const;

    // Starts the unstarted path at the unit's tile and walks it to the
    // destination, which must be reachable.
    void GetPath(int destX, int destZ, Path& path) const;

    // The search record of a tile on the map; tiles beyond the unit's reach
    // keep the record of a tile never reached.
    Tile GetTile(int x, int z) const;

private:
    void MarkTiles(const Unit* unit, const Game& game, bool ignoreUnits);
    void Search(const Unit* unit, const Game& game, bool ignoreUnits);
    bool IsInWindow(int x, int z) const;
    size_t GetWindowIndex(int x, int z) const;
    // Game::ZocTest for a window tile, with fog respected.
    bool IsInZoc(const Unit* unit, const Game& game, int x, int z);
    Tile& GetTileRecord(int x, int z);

    int mStartX;
    int mStartZ;
    int mTileCountX;
    int mTileCountZ;
    // The movement the unit has this turn; no tile beyond it is searched.
    int mRange;
    int mMinX;
    int mMaxX;
    int mMinZ;
    int mMaxZ;
    // The records of the tiles within the unit's reach (the search window),
    // row by row: a search fills only what it can change.
    std::vector<Tile> mTiles;
    // Per window tile: whether it lies in an enemy's zone of control; -1
    // until asked.
    std::vector<signed char> mZoc;
};
