#include "game/path_finder_dijkstra.h"

#include "game/game.h"
#include "game/map.h"
#include "game/path.h"
#include "game/tile_list.h"
#include "game/unit.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <functional>
#include <queue>
#include <tuple>

namespace
{
    // A tile waiting to be settled. Tiles are settled cheapest first and, at
    // equal cost, in row order (row, then column), so that of two equally
    // cheap ways to a tile the one through the earlier tile is kept, the same
    // on every computer.
    struct OpenTile
    {
        int mCost;
        int mZ;
        int mX;

        bool operator>(const OpenTile& other) const
        {
            return std::tie(mCost, mZ, mX) > std::tie(other.mCost, other.mZ, other.mX);
        }
    };

    typedef std::priority_queue<OpenTile, std::vector<OpenTile>, std::greater<OpenTile>> OpenTiles;
}

PathFinderDijkstra::PathFinderDijkstra(const Unit* unit, const Game& game, bool ignoreUnits)
    : mStartX(unit->GetTileX()), mStartZ(unit->GetTileY()), mTileCountX(game.GetMap()->GetTileCountX()),
      mTileCountZ(game.GetMap()->GetTileCountY()),
      // Each step costs at least one, so a path is never longer than the
      // range; a range from a damaged table cannot outgrow what a path holds.
      mRange(Clamped(0, unit->GetMovementRange(), static_cast<int>(Path::MAX_PATH_LENGTH))),
      mMinX(Max(0, mStartX - mRange)), mMaxX(Min(mTileCountX - 1, mStartX + mRange)),
      mMinZ(Max(0, mStartZ - mRange)), mMaxZ(Min(mTileCountZ - 1, mStartZ + mRange)),
      mTiles(static_cast<size_t>(mMaxX - mMinX + 1) * static_cast<size_t>(mMaxZ - mMinZ + 1)),
      mZoc(mTiles.size(), -1)
{
    ASSERT(mStartX >= 0 && mStartX < mTileCountX && mStartZ >= 0 && mStartZ < mTileCountZ);
    for (int z = mMinZ; z <= mMaxZ; ++z)
    {
        for (int x = mMinX; x <= mMaxX; ++x)
        {
            Tile& tile = GetTileRecord(x, z);
            tile.mCoords.mX = x;
            tile.mCoords.mZ = z;
        }
    }
    MarkTiles(unit, game, ignoreUnits);
    GetTileRecord(mStartX, mStartZ).mCost = 0;
    Search(unit, game, ignoreUnits);
}

void PathFinderDijkstra::MarkTiles(const Unit* unit, const Game& game, bool ignoreUnits)
{
    const Map& map = *game.GetMap();
    for (int z = mMinZ; z <= mMaxZ; ++z)
    {
        for (int x = mMinX; x <= mMaxX; ++x)
        {
            Tile& tile = GetTileRecord(x, z);
            if (map.IsOffLimits(x, z) || unit->GetMovementCost(map.GetTerrainType(x, z)) <= 0)
                tile.mClosed = true;
            if (ignoreUnits)
                continue;

            const Unit* standing = game.GetUnit(map.GetUnitId(x, z));
            if (!standing || standing == unit)
                continue;
            if (standing->GetTeam() != unit->GetTeam())
            {
                // The unit does not know of an enemy it cannot see.
                if (game.IsInFogOfWar(x, z, game.GetCurrentTeam()))
                    continue;
                tile.mClosed = true;
            }
            tile.mCanStop = false;
        }
    }
}

void PathFinderDijkstra::Search(const Unit* unit, const Game& game, bool ignoreUnits)
{
    const Map& map = *game.GetMap();
    OpenTiles openTiles;
    if (IsInWindow(mStartX, mStartZ) && !GetTileRecord(mStartX, mStartZ).mClosed)
        openTiles.push(OpenTile{0, mStartZ, mStartX});

    while (!openTiles.empty())
    {
        const OpenTile next = openTiles.top();
        openTiles.pop();
        Tile& picked = GetTileRecord(next.mX, next.mZ);
        // A tile is queued again each time it gets cheaper; only its
        // cheapest entry counts.
        if (picked.mClosed || picked.mCost != next.mCost)
            continue;
        picked.mClosed = true;

        const bool pickedInZoc = !ignoreUnits && IsInZoc(unit, game, next.mX, next.mZ);
        for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
        {
            int x = 0;
            int z = 0;
            Map::GetNextTile(next.mX, next.mZ, static_cast<Direction>(direction), x, z);
            if (!IsInWindow(x, z))
                continue;
            Tile& neighbour = GetTileRecord(x, z);
            if (neighbour.mClosed)
                continue;

            int stepCost = unit->GetMovementCost(map.GetTerrainType(x, z));
            // Stepping into or out of an enemy's zone of control takes all
            // the movement that is left.
            if (!ignoreUnits && (pickedInZoc || IsInZoc(unit, game, x, z)))
                stepCost = Max(stepCost, mRange - picked.mCost);
            // Compared before adding, so that a cost from a damaged table
            // cannot overflow.
            if (stepCost > mRange - picked.mCost)
                continue;
            const int cost = picked.mCost + stepCost;
            if (cost < neighbour.mCost)
            {
                neighbour.mCost = cost;
                neighbour.mPredecessor = picked.mCoords;
                neighbour.mDirection = static_cast<Direction>(direction);
                neighbour.mHasPredecessor = true;
                openTiles.push(OpenTile{cost, z, x});
            }
        }
    }

    // The tiles left were never reached; settling them would change nothing
    // but their flag.
    for (int z = mMinZ; z <= mMaxZ; ++z)
    {
        for (int x = mMinX; x <= mMaxX; ++x)
            GetTileRecord(x, z).mClosed = true;
    }
}

bool PathFinderDijkstra::IsInZoc(const Unit* unit, const Game& game, int x, int z)
{
    // Tested once per tile: a tile is a neighbour of up to six others.
    signed char& zoc = mZoc[GetWindowIndex(x, z)];
    if (zoc < 0)
        zoc = game.ZocTest(unit, x, z, true) ? 1 : 0;
    return zoc == 1;
}

bool PathFinderDijkstra::CanReach(int x, int z, int* cost) const
{
    if (!IsInWindow(x, z))
        return false;
    const Tile& tile = mTiles[GetWindowIndex(x, z)];
    if (!tile.mCanStop || tile.mCost >= UNREACHED_COST)
        return false;
    if (cost)
        *cost = tile.mCost;
    return true;
}

void PathFinderDijkstra::GetReachableTiles(TileList& tiles, std::vector<int>* costs) const
{
    // Only the window can hold a reachable tile.
    for (int z = mMinZ; z <= mMaxZ; ++z)
    {
        for (int x = mMinX; x <= mMaxX; ++x)
        {
            int cost = 0;
            if (!CanReach(x, z, &cost))
                continue;
            tiles.push_back(::Tile(x, z));
            if (costs)
                costs->push_back(cost);
        }
    }
}

void PathFinderDijkstra::GetPath(int destX, int destZ, Path& path) const
{
    ASSERT(CanReach(destX, destZ));

    // Walking back gives the steps last first; a path grows from its start.
    // Every tile on the way lies in the window.
    std::vector<Direction> steps;
    const Tile* tile = &mTiles[GetWindowIndex(destX, destZ)];
    while (tile->mHasPredecessor)
    {
        steps.push_back(tile->mDirection);
        ASSERT(steps.size() <= static_cast<size_t>(Path::MAX_PATH_LENGTH));
        tile = &mTiles[GetWindowIndex(tile->mPredecessor.mX, tile->mPredecessor.mZ)];
    }

    path.Start(mStartX, mStartZ);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        path.Extend(*step);
}

PathFinderDijkstra::Tile PathFinderDijkstra::GetTile(int x, int z) const
{
    ASSERT(x >= 0 && x < mTileCountX);
    ASSERT(z >= 0 && z < mTileCountZ);
    if (IsInWindow(x, z))
        return mTiles[GetWindowIndex(x, z)];
    Tile outside;
    outside.mCoords.mX = x;
    outside.mCoords.mZ = z;
    return outside;
}

PathFinderDijkstra::Tile& PathFinderDijkstra::GetTileRecord(int x, int z)
{
    ASSERT(IsInWindow(x, z));
    return mTiles[GetWindowIndex(x, z)];
}

size_t PathFinderDijkstra::GetWindowIndex(int x, int z) const
{
    return static_cast<size_t>(z - mMinZ) * static_cast<size_t>(mMaxX - mMinX + 1) + static_cast<size_t>(x - mMinX);
}

bool PathFinderDijkstra::IsInWindow(int x, int z) const
{
    return x >= mMinX && x <= mMaxX && z >= mMinZ && z <= mMaxZ;
}
