#pragma once

#include "game/game_types.h"

#include <vector>

class Game;
class Map;
class Path;
class Unit;

// A way for a unit over the whole map, from the end of a path to a tile at a
// given distance from a target, however many turns it takes: the match uses
// it to check merges and boarding, the computer opponent to head for targets
// beyond this turn's reach. Units do not block it; terrain, off-limits tiles
// and the zones of control of enemies the current team can see do, as for
// the reach of one turn.
//
// A finder serves one search; make a new one for each.
class PathFinderAStar
{
public:
    // One way searched: its last tile, the step that reached it from the
    // node it extends, the movement spent (g), the estimate to the target
    // (h) and their sum (f). Ways share their beginnings through the
    // predecessor, instead of each carrying a whole path.
    struct Node
    {
        int mX;
        int mZ;
        int mPredecessor;      // index of the node it extends; -1 for the first
        Direction mDirection;  // of the step from the predecessor
        int mStepCount;        // steps of the whole path, those given included
        int mG;
        int mH;
        int mF;
    };

    PathFinderAStar();

    // Searches from the end of the path for a tile whose hex distance to the
    // target is `stopDistance` (0: the target itself, 1: next to it). On
    // success appends the steps to the path, stores their movement cost
    // through `cost` when given, and returns true; otherwise leaves the path
    // as it was. The unit's movement range does not bound the search: the
    // caller compares the cost with it.
    bool FindPath(Path& path, int targetX, int targetZ, const Game& game, const Unit* unit, int* cost,
                  int stopDistance);

    // The estimate of the movement from one tile to another.
    int Heuristic(int x1, int z1, int x2, int z2) const;

private:
    void Reset(const Game& game);
    int GetTileIndex(int x, int z) const;
    // The cheapest open node, or -1 when none is left.
    int TakeCheapestOpenNode();
    void Expand(int nodeIndex, int targetX, int targetZ, const Game& game, const Unit* unit);
    void AddNode(const Node& node);
    // Game::ZocTest with fog respected, asked once per tile of the board.
    bool IsInZoc(const Game& game, const Unit* unit, int x, int z);

    const Map* mMap;
    int mTileCountX;
    std::vector<Node> mNodes;
    // The open nodes as a heap, cheapest on top: by f, and of equally
    // promising nodes the first opened (the lowest index into mNodes).
    // A node that a better way to its tile replaced stays in the heap,
    // marked in mReplaced, and is passed over when it comes to the top.
    struct OpenEntry
    {
        int mF;
        int mNodeIndex;

        // Taken later: dearer, or as dear and opened later.
        bool operator>(const OpenEntry& other) const
        {
            return mF != other.mF ? mF > other.mF : mNodeIndex > other.mNodeIndex;
        }
    };
    std::vector<OpenEntry> mOpenList;
    std::vector<char> mReplaced;
    // Per map tile: whether a node ending there was closed (its tile is
    // never improved again), and the open node ending there, or -1. At most
    // one open node ends on a tile: a better one closes the other.
    std::vector<char> mClosedTiles;
    std::vector<int> mOpenNodeOfTile;
    // Per map tile: whether it lies in an enemy's zone of control; -1 until
    // asked.
    std::vector<signed char> mZoc;
};
