/*
 * Finds a path by A* over the map's tiles and appends its steps to an existing Path. Each call
 * resets per-tile arrays sized to the map: closed flags, the open node of each tile and cached
 * zone-of-control answers. Nodes live in one growing vector, and the open list is a heap of
 * indices into it whose replaced entries are skipped when popped. The search stops at the first
 * popped node at exactly stopDistance from the target, then walks the predecessors back to rebuild
 * the steps.
 */
#include "game/path_finder_a_star.h"

#include "game/game.h"
#include "game/map.h"
#include "game/path.h"
#include "game/unit.h"
#include "utils/math.h"

#include <algorithm>
#include <functional>

namespace
{
    // Far above the cost of any path of a sound unit table (256 steps of the
    // dearest terrain); a damaged table cannot make the sums overflow.
    const int MAX_COST = 1 << 24;
}

PathFinderAStar::PathFinderAStar() : mMap(nullptr), mTileCountX(0)
{
}

bool PathFinderAStar::FindPath(Path& path, int targetX, int targetZ, const Game& game, const Unit* unit,
                               int* cost, int stopDistance)
{
    Reset(game);
    const Map& map = *game.GetMap();

    const int startX = path.GetEndX();
    const int startZ = path.GetEndZ();
    // g starts at 0, so the cost reported covers only the new steps; mStepCount starts at the
    // steps the path already has, so the cap covers the whole path.
    const Node first = {startX,
                        startZ,
                        -1,
                        DIRECTION_NONE,
                        path.GetPathLength() - 1,
                        0,
                        Heuristic(startX, startZ, targetX, targetZ),
                        Heuristic(startX, startZ, targetX, targetZ)};
    AddNode(first);

    for (int current = TakeCheapestOpenNode(); current >= 0; current = TakeCheapestOpenNode())
    {
        const Node& node = mNodes[current];
        // The goal is the first node taken from the open list that lies exactly stopDistance from
        // the target.
        if (map.GetDistance(node.mX, node.mZ, targetX, targetZ) == stopDistance)
        {
            std::vector<Direction> steps;
            // Predecessors run from the goal back to the first node, whose predecessor is -1, so
            // the directions are gathered backwards and added in reverse.
            for (int index = current; mNodes[index].mPredecessor >= 0; index = mNodes[index].mPredecessor)
                steps.push_back(mNodes[index].mDirection);
            for (auto step = steps.rbegin(); step != steps.rend(); ++step)
                path.Extend(*step);
            if (cost)
                *cost = node.mG;
            return true;
        }
        // No path may outgrow its capacity, however large the map.
        if (node.mStepCount < Path::MAX_PATH_LENGTH)
            Expand(current, targetX, targetZ, game, unit);
    }
    // The open list ran out without reaching that distance; the path is left as it was.
    return false;
}

int PathFinderAStar::Heuristic(int x1, int z1, int x2, int z2) const
{
    // For example from (2,3) to (6,1): (4+2)/2 = 3.
    return (Abs(x2 - x1) + Abs(z2 - z1)) / 2;
}

void PathFinderAStar::Reset(const Game& game)
{
    mMap = game.GetMap();
    mTileCountX = mMap->GetTileCountX();
    const size_t tileCount = static_cast<size_t>(mTileCountX) * static_cast<size_t>(mMap->GetTileCountY());
    mNodes.clear();
    mOpenList.clear();
    mReplaced.clear();
    mClosedTiles.assign(tileCount, 0);
    mOpenNodeOfTile.assign(tileCount, -1);
    mZoc.assign(tileCount, -1);
}

bool PathFinderAStar::IsInZoc(const Game& game, const Unit* unit, int x, int z)
{
    // The first path may start off the map, where no enemy holds anything
    // of the board.
    if (!mMap->IsOnMap(x, z))
        return game.ZocTest(unit, x, z, true);
    // -1 means not yet asked, so the test runs at most once per tile in a search.
    signed char& zoc = mZoc[static_cast<size_t>(GetTileIndex(x, z))];
    if (zoc < 0)
        zoc = game.ZocTest(unit, x, z, true) ? 1 : 0;
    return zoc == 1;
}

int PathFinderAStar::GetTileIndex(int x, int z) const
{
    // Row-major: on a map 10 tiles wide, (3,2) is 23.
    return z * mTileCountX + x;
}

int PathFinderAStar::TakeCheapestOpenNode()
{
    int nodeIndex = -1;
    // Entries of replaced nodes stay in the heap and are dropped here when they surface.
    while (nodeIndex < 0 && !mOpenList.empty())
    {
        // std::greater makes a min-heap, so pop_heap moves the least entry to the back.
        std::pop_heap(mOpenList.begin(), mOpenList.end(), std::greater<OpenEntry>());
        nodeIndex = mOpenList.back().mNodeIndex;
        mOpenList.pop_back();
        if (mReplaced[static_cast<size_t>(nodeIndex)])
            nodeIndex = -1;
    }
    if (nodeIndex < 0)
        return -1;

    // The first path may start off the map; no other node can end there.
    const Node& node = mNodes[nodeIndex];
    if (mMap->IsOnMap(node.mX, node.mZ))
    {
        const int tile = GetTileIndex(node.mX, node.mZ);
        mClosedTiles[tile] = 1;
        if (mOpenNodeOfTile[tile] == nodeIndex)
            mOpenNodeOfTile[tile] = -1;
    }
    return nodeIndex;
}

void PathFinderAStar::Expand(int nodeIndex, int targetX, int targetZ, const Game& game, const Unit* unit)
{
    const Map& map = *game.GetMap();
    // Copied: adding nodes may move the node list.
    const Node current = mNodes[nodeIndex];
    const bool currentInZoc = IsInZoc(game, unit, current.mX, current.mZ);
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    {
        int x = 0;
        int z = 0;
        Map::GetNextTile(current.mX, current.mZ, static_cast<Direction>(direction), x, z);
        if (!map.IsOnMap(x, z) || map.IsOffLimits(x, z))
            continue;
        // A cost of 0 or below marks terrain the unit cannot enter; unit is dereferenced here, so
        // it must not be null.
        int stepCost = unit->GetMovementCost(map.GetTerrainType(x, z));
        if (stepCost <= 0)
            continue;
        // Stepping into or out of an enemy's zone of control takes all the
        // movement that this turn leaves.
        if (currentInZoc || IsInZoc(game, unit, x, z))
            stepCost = Max(stepCost, unit->GetMovementRange() - current.mG);
        // Written as a subtraction so the check itself cannot overflow; g never exceeds MAX_COST.
        if (stepCost > MAX_COST - current.mG)
            continue;

        const int tile = GetTileIndex(x, z);
        if (mClosedTiles[tile])
            continue;
        const int h = Heuristic(x, z, targetX, targetZ);
        const Node node = {x,
                           z,
                           nodeIndex,
                           static_cast<Direction>(direction),
                           current.mStepCount + 1,
                           current.mG + stepCost,
                           h,
                           current.mG + stepCost + h};

        const int rival = mOpenNodeOfTile[tile];
        if (rival >= 0)
        {
            // An equal or dearer way to an open tile is dropped; the rival's heap entry is only
            // marked, not removed.
            if (node.mF >= mNodes[rival].mF)
                continue;
            // The better way closes the tile to any later one.
            mReplaced[static_cast<size_t>(rival)] = 1;
            mClosedTiles[tile] = 1;
        }
        AddNode(node);
    }
}

void PathFinderAStar::AddNode(const Node& node)
{
    const int nodeIndex = static_cast<int>(mNodes.size());
    mNodes.push_back(node);
    mReplaced.push_back(0);
    // Every node enters the heap once, and the tile's open slot now points at the newest node
    // there.
    mOpenList.push_back(OpenEntry{node.mF, nodeIndex});
    std::push_heap(mOpenList.begin(), mOpenList.end(), std::greater<OpenEntry>());
    if (mMap->IsOnMap(node.mX, node.mZ))
        mOpenNodeOfTile[GetTileIndex(node.mX, node.mZ)] = nodeIndex;
}
