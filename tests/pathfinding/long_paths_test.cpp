/*
 * Checks both path finders at the limit of Path::MAX_PATH_LENGTH on a board shaped like a snake,
 * which forces long routes. The fixture raises the unit's range to that length, so the range never
 * ends a search before the path limit does. It also records the fewest steps to every tile,
 * counted by PathRules::StepCounts, as an independent answer. Each test picks a tile exactly
 * MAX_PATH_LENGTH steps away and one a step farther: the first must fit in a full path and the
 * second must not.
 */
#include "game/game.h"
#include "game/map.h"
#include "game/path.h"
#include "game/path_finder_a_star.h"
#include "game/path_finder_dijkstra.h"
#include "path_rules.h"
#include "support/match_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    const int WIDTH = 34;
    const int HEIGHT = 19;

    // A road that snakes down the board: each odd row is open, each even row
    // between is lake but for one gap, at the right and the left end by
    // turns. From (0, 1) its far end lies about 300 steps away.
    std::vector<std::string> SnakeRows()
    {
        std::vector<std::string> rows;
        for (int z = 0; z < HEIGHT; ++z)
        {
            // Row 0, the last row and every odd row are fully open; the even rows between them are
            // lake.
            std::string row(WIDTH, z % 2 == 1 || z == 0 || z == HEIGHT - 1 ? '.' : '~');
            if (z % 2 == 0 && z > 0 && z < HEIGHT - 1)
                row[(z / 2) % 2 == 1 ? WIDTH - 2 : 1] = '.';
            rows.push_back(row);
        }
        return rows;
    }

    class LongPaths : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            MatchBuilder board(SnakeRows());
            board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 0, 1);
            // Infantry pays 1 per grass tile, so with this range both the cost and the step count
            // of a route equal its length, and only the path limit can stop it.
            board.GetUnit(0).SetMovementRangeOverride(Path::MAX_PATH_LENGTH);
            mGame = board.StartVersus(false);
            ASSERT_TRUE(mGame);
            mUnit = mGame->GetUnit(0);
            // A breadth-first count that ignores units and zones of control; on this board no
            // other unit exists, so it matches what the finders must see.
            mSteps = PathRules::StepCounts(*mGame->GetMap(), *mUnit, 0, 1);
        }

        // A tile whose fewest steps from the start are exactly `steps`.
        bool FindTileAt(int steps, int& x, int& z) const
        {
            // x and z are written by the loops themselves; the first match in row order is
            // returned. When nothing matches they are left at the loop bounds, which are not a
            // tile.
            for (z = 0; z < HEIGHT; ++z)
            {
                for (x = 0; x < WIDTH; ++x)
                {
                    // Indexed as z * WIDTH + x, which matches StepCounts' layout only because the
                    // map is WIDTH tiles wide.
                    if (mSteps[z * WIDTH + x] == steps)
                        return true;
                }
            }
            return false;
        }

        std::unique_ptr<Game> mGame;
        const Unit* mUnit = nullptr;
        std::vector<int> mSteps;
    };

    // A full path holds MAX_PATH_LENGTH steps plus its start entry. One step farther must fail and
    // leave the path at its start.
    TEST_F(LongPaths, AStarFindsAWayOfAFullPathButNoLonger)
    {
        int x = 0;
        int z = 0;
        ASSERT_TRUE(FindTileAt(Path::MAX_PATH_LENGTH, x, z));
        Path path(0, 1);
        int cost = -1;
        PathFinderAStar finder;
        ASSERT_TRUE(finder.FindPath(path, x, z, *mGame, mUnit, &cost, 0));
        EXPECT_EQ(path.GetPathLength(), Path::MAX_PATH_LENGTH + 1);
        EXPECT_EQ(cost, Path::MAX_PATH_LENGTH);

        ASSERT_TRUE(FindTileAt(Path::MAX_PATH_LENGTH + 1, x, z));
        Path tooLong(0, 1);
        PathFinderAStar second;
        EXPECT_FALSE(second.FindPath(tooLong, x, z, *mGame, mUnit, &cost, 0));
        EXPECT_EQ(tooLong.GetPathLength(), 1);
    }

    // An existing step already uses one entry of the path, so a target that is MAX_PATH_LENGTH
    // steps from (0, 1) no longer fits, while one that is a step nearer fills the path exactly.
    TEST_F(LongPaths, AStarCountsTheStepsThePathAlreadyHas)
    {
        int x = 0;
        int z = 0;
        ASSERT_TRUE(FindTileAt(Path::MAX_PATH_LENGTH, x, z));
        // A path that came to (0, 1) by a step from (1, 1) leaves room for
        // one step fewer.
        Path path(1, 1);
        path.Extend(DIRECTION_LEFT);
        PathFinderAStar finder;
        EXPECT_FALSE(finder.FindPath(path, x, z, *mGame, mUnit, nullptr, 0));

        ASSERT_TRUE(FindTileAt(Path::MAX_PATH_LENGTH - 1, x, z));
        PathFinderAStar second;
        ASSERT_TRUE(second.FindPath(path, x, z, *mGame, mUnit, nullptr, 0));
        EXPECT_EQ(path.GetPathLength(), Path::MAX_PATH_LENGTH + 1);
    }

    // Dijkstra with a range of MAX_PATH_LENGTH reaches the tile at that step count and rebuilds
    // its whole path; the tile one step farther lies beyond the range and is not reachable.
    TEST_F(LongPaths, TheReachOfTheLongestRangeFillsAWholePath)
    {
        const PathFinderDijkstra finder(mUnit, *mGame, false);
        int x = 0;
        int z = 0;
        ASSERT_TRUE(FindTileAt(Path::MAX_PATH_LENGTH, x, z));
        int cost = -1;
        ASSERT_TRUE(finder.CanReach(x, z, &cost));
        EXPECT_EQ(cost, Path::MAX_PATH_LENGTH);
        Path path;
        finder.GetPath(x, z, path);
        EXPECT_EQ(path.GetPathLength(), Path::MAX_PATH_LENGTH + 1);
        EXPECT_EQ(path.GetEndX(), x);
        EXPECT_EQ(path.GetEndZ(), z);

        ASSERT_TRUE(FindTileAt(Path::MAX_PATH_LENGTH + 1, x, z));
        EXPECT_FALSE(finder.CanReach(x, z));
    }
}
