/*
 * Checks PathFinderDijkstra's reach and paths by building a board with MatchBuilder, placing
 * units, starting a versus game with or without fog, and then constructing a finder for unit 0 of
 * that game. The finder is made only after StartVersus and is const from then on, so every
 * CanReach, GetTile and GetPath call reads records that construction has already filled in. The
 * table-driven cases compare probed tile costs. The tests after them cover open-grass distances,
 * queries off the map, records outside the searched window, tie-breaking between equal routes, and
 * the paths that GetPath rebuilds.
 */
#include "game/game.h"
#include "game/map.h"
#include "game/path.h"
#include "game/path_finder_dijkstra.h"
#include "support/match_builder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
    // One unit for MatchBuilder::AddUnit to place before the game starts; the first one in a
    // case's list is the unit that moves.
    struct PlacedUnit
    {
        UnitType mType;
        Team mTeam;
        int mX;
        int mZ;
    };

    // A tile to query and the cost CanReach is expected to give for it.
    struct Probe
    {
        int mX;
        int mZ;
        int mCost; // -1: not reachable
    };

    // The first unit moves; the allies have the turn.
    struct ReachCase
    {
        // Used as the test name, in failure messages and by PrintTo.
        const char* mName;
        std::vector<std::string> mRows;
        std::vector<PlacedUnit> mUnits;
        // Only positive values are applied, as SetMovementRangeOverride on unit 0 before the game
        // starts.
        int mRangeOverride; // 0: the type's own
        // Passed to StartVersus; the cases show that an enemy hidden in fog neither blocks nor has
        // a zone of control.
        bool mFogOfWar;
        // Passed as the finder's third constructor argument; when true, only terrain costs count.
        bool mIgnoreUnits;
        std::vector<Probe> mProbes;
    };

    // GoogleTest finds this overload through argument-dependent lookup and uses it to print a
    // parameter, so failure messages show the case name instead of a byte dump.
    void PrintTo(const ReachCase& reachCase, std::ostream* out)
    {
        *out << reachCase.mName;
    }

    // One playable row, (0..9, 1).
    const std::vector<std::string> DIJKSTRA_CORRIDOR = {"...........", " ...........", "..........."};
    // Every tile is road, and a tank pays 1 for road, so costs along the row equal distances: from
    // (1, 1) the tile (9, 1) costs 8, the whole of a tank's range.
    const std::vector<std::string> ROAD = {"===========", " ===========", "==========="};
    // A 9 by 9 grass board; the odd rows carry one leading space, which With skips.
    const std::vector<std::string> GRASS = {
        ".........", " .........", ".........", " .........", ".........",
        " .........", ".........", " .........", ".........",
    };

    // Takes the rows by value and returns a changed copy, so the shared boards stay untouched; x
    // and z must lie inside the rows.
    std::vector<std::string> With(std::vector<std::string> rows, int x, int z, char terrain)
    {
        // Odd rows begin with a space, so column x of row 1 is character x + 1:
        // With(DIJKSTRA_CORRIDOR, 3, 1, 'f') writes rows[1][4].
        rows[z][(z % 2 ? 1 : 0) + x] = terrain;
        return rows;
    }

    // Infantry moves 3 and pays 1 for grass and road, 2 for forest and
    // mountains, and cannot enter lakes; a tank moves 8, pays 2 for grass,
    // 3 for forest, 1 for road, and cannot climb mountains. An infantry
    // unit on grass sees 2 tiles, a tank 2.
    const ReachCase REACH_CASES[] = {
        {"AFriendCanBePassedButNotStoppedOn", DIJKSTRA_CORRIDOR,
         {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1}, {UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 1}}, 0, false, false,
         {{1, 1, 0}, {0, 1, 1}, {2, 1, -1}, {3, 1, 2}, {4, 1, 3}, {5, 1, -1}}},
        {"AVisibleEnemyCannotBeEnteredNorPassed", DIJKSTRA_CORRIDOR,
         {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1}, {UNIT_TYPE_TRUCK, TEAM_AXIS, 3, 1}}, 0, false, false,
         {{2, 1, 1}, {3, 1, -1}, {4, 1, -1}}},
        {"AnEnemyHiddenInFogIsTreatedAsAbsent", ROAD,
         {{UNIT_TYPE_TANK, TEAM_ALLIES, 1, 1}, {UNIT_TYPE_TRUCK, TEAM_AXIS, 4, 1}}, 0, true, false,
         {{0, 1, 1}, {4, 1, 3}, {5, 1, 4}, {9, 1, 8}}},
        {"TheSameEnemyInSightBlocks", ROAD,
         {{UNIT_TYPE_TANK, TEAM_ALLIES, 1, 1}, {UNIT_TYPE_TRUCK, TEAM_AXIS, 4, 1}}, 0, false, false,
         {{3, 1, 2}, {4, 1, -1}, {5, 1, -1}}},
        {"TerrainCostsAddUpAndLakesStopInfantry", With(With(DIJKSTRA_CORRIDOR, 3, 1, 'f'), 5, 1, '~'),
         {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1}}, 6, false, false,
         {{0, 1, 1}, {2, 1, 1}, {3, 1, 3}, {4, 1, 4}, {5, 1, -1}, {6, 1, -1}}},
        {"TheRangeEndsTheReach", With(DIJKSTRA_CORRIDOR, 3, 1, 'f'), {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1}}, 0, false, false,
         {{3, 1, 3}, {4, 1, -1}}},
        {"TanksCannotClimbMountains", With(DIJKSTRA_CORRIDOR, 2, 1, 'm'), {{UNIT_TYPE_TANK, TEAM_ALLIES, 1, 1}}, 0, false, false,
         {{0, 1, 2}, {2, 1, -1}, {3, 1, -1}}},
        {"OffLimitsTilesAreNeverEntered", GRASS, {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 4}}, 0, false, false,
         {{0, 4, -1}, {0, 3, 1}, {0, 5, 1}, {0, 2, -1}, {1, 1, 3}, {1, 0, -1}}},
        {"AUnitNextToAnEnemyMovesOneTile", GRASS,
         {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 4}, {UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 4}}, 0, false, false,
         {{4, 4, 0}, {4, 3, 3}, {4, 5, 3}, {3, 5, 3}, {3, 4, 3}, {3, 3, 3}, {5, 4, -1}, {2, 4, -1}, {4, 2, -1}}},
        {"ATankNextToAnEnemyMovesOneTileWhateverItCosts", With(GRASS, 3, 4, 'f'),
         {{UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4}, {UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 4}}, 0, false, false,
         {{3, 4, 8}, {4, 3, 8}, {2, 4, -1}}},
        // (5, 4) holds (4, 3), (4, 4) and (4, 5) among its neighbours.
        {"EnteringAZoneOfControlTakesWhatIsLeft", GRASS,
         {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4}, {UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 4}}, 0, false, false,
         {{3, 4, 1}, {4, 4, 3}, {4, 3, 3}, {4, 5, 3}, {3, 3, 2}, {3, 2, 2}, {5, 4, -1}}},
        {"AHiddenEnemyHasNoZoneOfControl", GRASS,
         {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4}, {UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 4}}, 0, true, false,
         {{3, 4, 1}, {4, 4, 2}, {4, 3, 3}, {5, 4, 3}}},
        {"IgnoringUnitsLeavesOnlyTheTerrain", GRASS,
         {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4},
          {UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 4},
          {UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 4}},
         0, false, true, {{3, 4, 1}, {4, 4, 2}, {5, 4, 3}, {4, 3, 3}}},
        {"AnOverrideReplacesTheTypesRange", GRASS, {{UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4}}, 1, false, false,
         {{4, 4, 0}, {5, 4, -1}, {3, 3, -1}}},
    };

    // An empty fixture; it exists only to carry the ReachCase parameter.
    class Reach : public ::testing::TestWithParam<ReachCase>
    {
    };

    TEST_P(Reach, CostsOfTheProbedTiles)
    {
        const ReachCase& reachCase = GetParam();
        MatchBuilder board(reachCase.mRows);
        for (const PlacedUnit& unit : reachCase.mUnits)
            board.AddUnit(unit.mType, unit.mTeam, unit.mX, unit.mZ);
        // A tank overridden to range 1 cannot pay the 2 that grass costs it, so only its own tile
        // is reachable.
        if (reachCase.mRangeOverride > 0)
            board.GetUnit(0).SetMovementRangeOverride(reachCase.mRangeOverride);
        std::unique_ptr<Game> game = board.StartVersus(reachCase.mFogOfWar);
        ASSERT_TRUE(game);

        // Unit 0 is the first unit placed, and it is the one whose reach is measured.
        const PathFinderDijkstra finder(game->GetUnit(0), *game, reachCase.mIgnoreUnits);
        const Map& map = *game->GetMap();
        // The drawn board is added to every failing probe's message, so the whole reach can be
        // seen next to the probe that failed.
        const std::string drawn = DrawBoard(map.GetTileCountX(), map.GetTileCountY(), [&](int x, int z) {
            int cost = 0;
            // Costs above 9 are drawn as '9' so that each tile stays one character wide; for
            // example, a cost of 12 is drawn as '9'. Unreachable tiles are drawn as '-'.
            return finder.CanReach(x, z, &cost) ? static_cast<char>('0' + (cost < 10 ? cost : 9)) : '-';
        });
        for (const Probe& probe : reachCase.mProbes)
        {
            int cost = -1;
            const bool reached = finder.CanReach(probe.mX, probe.mZ, &cost);
            // An unreachable probe is mapped to -1 whatever value cost holds, which matches the -1
            // convention in Probe.
            EXPECT_EQ(reached ? cost : -1, probe.mCost) << "(" << probe.mX << ", " << probe.mZ << ")" << drawn;
        }
    }

    // Each instantiation is named after mName, so the names must be valid identifiers, which these
    // CamelCase names are.
    INSTANTIATE_TEST_SUITE_P(Cases, Reach, ::testing::ValuesIn(REACH_CASES),
                             [](const ::testing::TestParamInfo<ReachCase>& info) { return info.param.mName; });

    // Infantry with range 3 pays 1 per grass tile, so on open grass the cost must equal the map
    // distance, and a tile is reachable exactly when that distance is at most 3. The test runs
    // from an even row and from an odd row because the rows are staggered, so the neighbours
    // differ between them.
    TEST(Reach, OnOpenGrassEveryTileWithinRangeAtItsDistance)
    {
        for (int startZ : {4, 5})
        {
            MatchBuilder board(10, 10);
            board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, startZ);
            std::unique_ptr<Game> game = board.StartVersus(false);
            ASSERT_TRUE(game);
            const Map& map = *game->GetMap();
            const PathFinderDijkstra finder(game->GetUnit(0), *game, false);

            for (int z = 0; z < 10; ++z)
            {
                for (int x = 0; x < 10; ++x)
                {
                    const int distance = map.GetDistance(4, startZ, x, z);
                    int cost = -1;
                    const bool reached = finder.CanReach(x, z, &cost);
                    EXPECT_EQ(reached, distance <= 3) << "(" << x << ", " << z << ") from row " << startZ;
                    if (reached)
                    {
                        EXPECT_EQ(cost, distance) << "(" << x << ", " << z << ") from row " << startZ;
                    }
                }
            }
        }
    }

    TEST(Reach, TilesOffTheMapAreNotReachable)
    {
        MatchBuilder board(9, 9);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
        std::unique_ptr<Game> game = board.StartVersus(false);
        ASSERT_TRUE(game);
        const PathFinderDijkstra finder(game->GetUnit(0), *game, false);

        int cost = 12345;
        // The probes include both int extremes, so the bounds checks must not overflow; the mCost
        // fields are not used here.
        for (const Probe& probe : {Probe{-1, 1, 0}, Probe{1, -1, 0}, Probe{9, 1, 0}, Probe{1, 9, 0},
                                   Probe{-2147483647 - 1, 0, 0}, Probe{2147483647, 2147483647, 0}})
            EXPECT_FALSE(finder.CanReach(probe.mX, probe.mZ, &cost)) << probe.mX << ", " << probe.mZ;
        // None of the failed queries wrote to cost.
        EXPECT_EQ(cost, 12345);
        // A null cost pointer is accepted when the tile is reachable.
        EXPECT_TRUE(finder.CanReach(1, 1, nullptr));
    }

    TEST(Reach, RecordsOutsideTheWindowAreUntouched)
    {
        MatchBuilder board(20, 9);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4);
        std::unique_ptr<Game> game = board.StartVersus(false);
        ASSERT_TRUE(game);
        const PathFinderDijkstra finder(game->GetUnit(0), *game, false);

        // This is a reference into the finder's own records, so it is valid only while the finder
        // lives.
        const PathFinderDijkstra::Tile& outside = finder.GetTile(6, 4);
        // (6, 4) is four tiles from (2, 4), beyond infantry's range of 3, so its record keeps its
        // default values.
        EXPECT_EQ(outside.mCost, PathFinderDijkstra::UNREACHED_COST);
        EXPECT_FALSE(outside.mClosed);
        EXPECT_FALSE(outside.mHasPredecessor);
        EXPECT_FALSE(finder.CanReach(6, 4));
        // Every tile of the window ends settled.
        EXPECT_TRUE(finder.GetTile(5, 7).mClosed);
        EXPECT_TRUE(finder.GetTile(5, 4).mClosed);
        // Three grass steps from (2, 4) cost exactly the range.
        EXPECT_EQ(finder.GetTile(5, 4).mCost, 3);
        EXPECT_EQ(finder.GetTile(5, 7).mCost, PathFinderDijkstra::UNREACHED_COST);
    }

    // Of two equally cheap ways to a tile, the way through the tile settled
    // first is kept: the cheaper one, or at equal cost the one earlier in
    // row order (row, then column).
    struct TieCase
    {
        int mStartZ;
        int mDestX;
        int mDestZ;
        // The expected direction of each step, in order from the start.
        std::vector<Direction> mSteps;
    };

    // A fresh board is built for each case so that no finder or game state carries over between
    // cases; the start column is always 4.
    TEST(Reach, TiesGoToTheTileSettledFirst)
    {
        const TieCase cases[] = {
            // (4, 2) is reached at cost 1 from (3, 3) and from (4, 3): the
            // column decides.
            {4, 4, 2, {DIRECTION_UP_LEFT, DIRECTION_UP_RIGHT}},
            // (4, 6) from (3, 5) and from (4, 5).
            {4, 4, 6, {DIRECTION_DOWN_LEFT, DIRECTION_DOWN_RIGHT}},
            // (5, 5) from (5, 4) and from (4, 5): the row decides, though
            // the column would not.
            {4, 5, 5, {DIRECTION_RIGHT, DIRECTION_DOWN_RIGHT}},
            // (6, 4) from (5, 4) at cost 1, not from (5, 3) or (5, 5) at 2.
            {4, 6, 4, {DIRECTION_RIGHT, DIRECTION_RIGHT}},
            // From the odd row 5, (6, 4) is reached at cost 1 from (5, 4)
            // and from (5, 5): the row decides.
            {5, 6, 4, {DIRECTION_UP_RIGHT, DIRECTION_RIGHT}},
            {5, 4, 3, {DIRECTION_UP_LEFT, DIRECTION_UP_RIGHT}},
            {5, 4, 7, {DIRECTION_DOWN_LEFT, DIRECTION_DOWN_RIGHT}},
        };
        for (const TieCase& tieCase : cases)
        {
            MatchBuilder board(9, 9);
            board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, tieCase.mStartZ);
            std::unique_ptr<Game> game = board.StartVersus(false);
            ASSERT_TRUE(game);
            const PathFinderDijkstra finder(game->GetUnit(0), *game, false);

            // Default-constructed; GetPath fills it, beginning at the unit's tile, which is
            // checked below.
            Path path;
            finder.GetPath(tieCase.mDestX, tieCase.mDestZ, path);
            // Entry 0 is the start tile, so a route of n steps has n + 1 entries.
            ASSERT_EQ(path.GetPathLength(), static_cast<int>(tieCase.mSteps.size()) + 1)
                << "(" << tieCase.mDestX << ", " << tieCase.mDestZ << ")";
            EXPECT_EQ(path.GetStartX(), 4);
            EXPECT_EQ(path.GetStartZ(), tieCase.mStartZ);
            for (size_t step = 0; step < tieCase.mSteps.size(); ++step)
            {
                // Entry step + 1 holds the direction taken to arrive at that entry.
                EXPECT_EQ(path.GetDirection(static_cast<int>(step) + 1), tieCase.mSteps[step])
                    << "step " << step << " to (" << tieCase.mDestX << ", " << tieCase.mDestZ << ")";
            }
            EXPECT_EQ(path.GetEndX(), tieCase.mDestX);
            EXPECT_EQ(path.GetEndZ(), tieCase.mDestZ);
        }
    }

    // A query for the start tile gives a single entry and no steps.
    TEST(Reach, ThePathToTheStartHasNoSteps)
    {
        MatchBuilder board(9, 9);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3);
        std::unique_ptr<Game> game = board.StartVersus(false);
        ASSERT_TRUE(game);
        const PathFinderDijkstra finder(game->GetUnit(0), *game, false);

        Path path;
        finder.GetPath(3, 3, path);
        EXPECT_EQ(path.GetPathLength(), 1);
        EXPECT_EQ(path.GetEndX(), 3);
        EXPECT_EQ(path.GetEndZ(), 3);
    }

    // The friend on (2, 1) cannot be stopped on, but it can be passed, so the straight route costs
    // 3, the infantry's full range, and is kept.
    TEST(Reach, APathAroundAFriendAvoidsNothingItMayPass)
    {
        // The cheapest way to (4, 1) runs through the friend on (2, 1).
        MatchBuilder board(DIJKSTRA_CORRIDOR);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 1);
        std::unique_ptr<Game> game = board.StartVersus(false);
        ASSERT_TRUE(game);
        const PathFinderDijkstra finder(game->GetUnit(0), *game, false);

        Path path;
        finder.GetPath(4, 1, path);
        ASSERT_EQ(path.GetPathLength(), 4);
        EXPECT_EQ(path.GetX(1), 2);
        EXPECT_EQ(path.GetX(2), 3);
        EXPECT_EQ(path.GetX(3), 4);
    }
}
