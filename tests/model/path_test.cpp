/*
 * Checks Path, which records a walk across the map as a start tile followed by one tile per Extend
 * call, each tagged with the direction that reached it, and the small TileList container. The
 * tests work out every expected step with Map::GetNextTile, so Path and Map must agree on
 * neighbours, including the shift between even and odd rows. Death tests pin the assertions that
 * guard Start, Extend, the index getters and the step limit.
 */
#include "game/map.h"
#include "game/path.h"
#include "game/tile_list.h"

#include <gtest/gtest.h>

TEST(PathTest, NewPathIsNotStartedAndEndsAtItsStart)
{
    // A default path already counts one tile at (0, 0) before Start is called; Start moves that
    // tile to (6, 2) without adding a step, so the length stays 1.
    Path path;
    EXPECT_EQ(path.GetPathLength(), 1);
    EXPECT_EQ(path.GetStartX(), 0);
    EXPECT_EQ(path.GetStartZ(), 0);
    path.Start(6, 2);
    EXPECT_EQ(path.GetEndX(), 6);
    EXPECT_EQ(path.GetEndZ(), 2);
    EXPECT_EQ(path.GetPathLength(), 1);
}

TEST(PathTest, ExtendAddsTheNeighbourTile)
{
    Path path(3, 4);
    EXPECT_EQ(path.GetPathLength(), 1);
    EXPECT_EQ(path.GetEndX(), 3);
    EXPECT_EQ(path.GetEndZ(), 4);
    // Extending right from (3, 4) adds one to x and leaves z alone, giving (4, 4) and a length of
    // 2.
    path.Extend(DIRECTION_RIGHT);
    EXPECT_EQ(path.GetPathLength(), 2);
    EXPECT_EQ(path.GetEndX(), 4);
    EXPECT_EQ(path.GetEndZ(), 4);
    // Directions are indexed by the tile they led to, so the first step sits at index 1; index 0
    // is the start and asserts.
    EXPECT_EQ(path.GetDirection(1), DIRECTION_RIGHT);
}

TEST(PathTest, StepsFollowTheRowShift)
{
    // Up-right keeps x on an even row, (3, 4) to (3, 3), but adds one on an odd row, (3, 5) to (4,
    // 4).
    Path evenRow(3, 4);
    evenRow.Extend(DIRECTION_UP_RIGHT);
    EXPECT_EQ(evenRow.GetEndX(), 3);
    EXPECT_EQ(evenRow.GetEndZ(), 3);

    Path oddRow(3, 5);
    oddRow.Extend(DIRECTION_UP_RIGHT);
    EXPECT_EQ(oddRow.GetEndX(), 4);
    EXPECT_EQ(oddRow.GetEndZ(), 4);
}

TEST(PathTest, EveryTileAndDirectionOfALongWalkIsKept)
{
    const Direction walk[] = {DIRECTION_DOWN_RIGHT, DIRECTION_DOWN_LEFT, DIRECTION_RIGHT,
                              DIRECTION_UP_RIGHT, DIRECTION_UP_LEFT, DIRECTION_LEFT, DIRECTION_DOWN_RIGHT};
    Path path(5, 5);
    int x = 5;
    int z = 5;
    for (Direction direction : walk)
    {
        path.Extend(direction);
        // GetNextTile writes back into x and z, which become the start of the next step, so each
        // expected tile is worked out from the previous one.
        Map::GetNextTile(x, z, direction, x, z);
        EXPECT_EQ(path.GetEndX(), x);
        EXPECT_EQ(path.GetEndZ(), z);
    }
    // Seven steps plus the start tile make eight.
    ASSERT_EQ(path.GetPathLength(), 8);
    EXPECT_EQ(path.GetX(0), 5);
    EXPECT_EQ(path.GetZ(0), 5);
    x = 5;
    z = 5;
    for (int i = 1; i < path.GetPathLength(); ++i)
    {
        // Tile i was reached by step i - 1, so walk is read one behind the tile index.
        Map::GetNextTile(x, z, walk[i - 1], x, z);
        EXPECT_EQ(path.GetX(i), x) << i;
        EXPECT_EQ(path.GetZ(i), z) << i;
        EXPECT_EQ(path.GetDirection(i), walk[i - 1]) << i;
    }
}

TEST(PathTest, CopiesAndAssignmentsKeepOnlyTheSourceSteps)
{
    Path shortPath(1, 1);
    shortPath.Extend(DIRECTION_RIGHT);
    shortPath.Extend(DIRECTION_DOWN_RIGHT);

    Path longPath(8, 2);
    for (int i = 0; i < 10; ++i)
        longPath.Extend(DIRECTION_LEFT);
    // Assigning the three-tile path over the eleven-tile one must drop the ten extra steps, not
    // leave them behind the copied ones.
    longPath = shortPath;
    EXPECT_EQ(longPath.GetPathLength(), 3);
    EXPECT_EQ(longPath.GetStartX(), 1);
    EXPECT_EQ(longPath.GetEndX(), shortPath.GetEndX());
    EXPECT_EQ(longPath.GetEndZ(), shortPath.GetEndZ());
    EXPECT_EQ(longPath.GetDirection(2), DIRECTION_DOWN_RIGHT);

    const Path copy(shortPath);
    EXPECT_EQ(copy.GetPathLength(), 3);
    // (1, 1) moved right gives (2, 1), and down-right from there gives z 2.
    EXPECT_EQ(copy.GetX(1), 2);
    EXPECT_EQ(copy.GetZ(2), 2);

    // A copied started path cannot be started again; an unstarted one can.
    Path unstarted;
    Path copyOfUnstarted(unstarted);
    copyOfUnstarted.Start(4, 4);
    EXPECT_EQ(copyOfUnstarted.GetEndX(), 4);
}

TEST(PathDeathTest, FullPathRefusesAnotherStep)
{
    Path path(0, 0);
    // Alternating right and left keeps every tile at x 0 or 1 however long the walk gets.
    for (int i = 0; i < Path::MAX_PATH_LENGTH; ++i)
        path.Extend(i % 2 == 0 ? DIRECTION_RIGHT : DIRECTION_LEFT);
    // The limit counts steps, not tiles, as the assertion on mMoveInfoCount shows: MAX_PATH_LENGTH
    // steps give MAX_PATH_LENGTH + 1 tiles.
    EXPECT_EQ(path.GetPathLength(), Path::MAX_PATH_LENGTH + 1);
    EXPECT_EQ(path.GetEndX(), 0);
    EXPECT_DEATH(path.Extend(DIRECTION_RIGHT), "failed assertion `mMoveInfoCount < MAX_PATH_LENGTH'");
}

TEST(PathDeathTest, MisuseIsAProgrammingError)
{
    Path started(1, 1);
    EXPECT_DEATH(started.Start(2, 2), "failed assertion `!mStarted'");
    Path unstarted;
    EXPECT_DEATH(unstarted.Extend(DIRECTION_RIGHT), "failed assertion `mStarted'");
    // A one-tile path only has index 0; the parentheses are escaped because the death message is
    // matched as a regular expression.
    EXPECT_DEATH(started.GetX(1), "failed assertion `index >= 0 && index < GetPathLength\\(\\)'");
    EXPECT_DEATH(started.GetZ(-1), "failed assertion `index >= 0 && index < GetPathLength\\(\\)'");
    // Index 0 is the start tile and has no direction; index 1 does not exist yet on this one-tile
    // path.
    EXPECT_DEATH(started.GetDirection(0), "failed assertion `index > 0'");
    EXPECT_DEATH(started.GetDirection(1), "index < GetPathLength");
}

TEST(TileListTest, ContainsMatchesColumnAndRow)
{
    TileList list;
    EXPECT_FALSE(list.Contains(0, 0));
    // Contains needs both coordinates to match in their order, so (3, 2) is not found; duplicates
    // and negative coordinates are kept as pushed.
    list.push_back(Tile(2, 3));
    EXPECT_TRUE(list.Contains(2, 3));
    EXPECT_FALSE(list.Contains(3, 2));
    list.push_back(Tile(2, 3));
    list.push_back(Tile(-1, 7));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.Contains(-1, 7));
    EXPECT_EQ(list[2].x, -1);
    list.clear();
    EXPECT_FALSE(list.Contains(2, 3));
}
