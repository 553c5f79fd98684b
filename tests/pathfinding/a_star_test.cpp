#include "game/game.h"
#include "game/map.h"
#include "game/path.h"
#include "game/path_finder_a_star.h"
#include "support/match_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // One playable row, (0..9, 1).
    const std::vector<std::string> CORRIDOR = {"...........", " ...........", "..........."};

    std::unique_ptr<Game> CorridorWith(const std::vector<std::pair<UnitType, std::pair<Team, int>>>& units,
                                       const std::vector<std::string>& rows = CORRIDOR)
    {
        MatchBuilder board(rows);
        for (const auto& unit : units)
            board.AddUnit(unit.first, unit.second.first, unit.second.second, 1);
        return board.StartVersus(false);
    }

    TEST(AStar, TheHeuristicIsHalfTheSumOfTheCoordinateDistances)
    {
        const PathFinderAStar finder;
        EXPECT_EQ(finder.Heuristic(0, 0, 3, 1), 2);
        EXPECT_EQ(finder.Heuristic(3, 1, 0, 0), 2);
        EXPECT_EQ(finder.Heuristic(5, 5, 5, 5), 0);
        EXPECT_EQ(finder.Heuristic(0, 0, 1, 0), 0);
        EXPECT_EQ(finder.Heuristic(-2, 4, 2, -1), 4);
    }

    TEST(AStar, StopDistanceZeroEndsOnTheTarget)
    {
        std::unique_ptr<Game> game = CorridorWith({{UNIT_TYPE_INFANTRY, {TEAM_ALLIES, 1}}});
        ASSERT_TRUE(game);
        Path path(1, 1);
        int cost = -1;
        PathFinderAStar finder;
        ASSERT_TRUE(finder.FindPath(path, 5, 1, *game, game->GetUnit(0), &cost, 0));

        EXPECT_EQ(cost, 4);
        ASSERT_EQ(path.GetPathLength(), 5);
        for (int entry = 1; entry < 5; ++entry)
        {
            EXPECT_EQ(path.GetX(entry), 1 + entry);
            EXPECT_EQ(path.GetZ(entry), 1);
        }
    }

    TEST(AStar, StopDistanceOneEndsNextToTheTarget)
    {
        std::unique_ptr<Game> game = CorridorWith({{UNIT_TYPE_INFANTRY, {TEAM_ALLIES, 1}}});
        ASSERT_TRUE(game);
        Path path(1, 1);
        int cost = -1;
        PathFinderAStar finder;
        ASSERT_TRUE(finder.FindPath(path, 5, 1, *game, game->GetUnit(0), &cost, 1));

        EXPECT_EQ(cost, 3);
        EXPECT_EQ(path.GetPathLength(), 4);
        EXPECT_EQ(path.GetEndX(), 4);
        EXPECT_EQ(path.GetEndZ(), 1);
    }

    TEST(AStar, AlreadyNextToTheTargetSucceedsWithoutSteps)
    {
        std::unique_ptr<Game> game = CorridorWith({{UNIT_TYPE_INFANTRY, {TEAM_ALLIES, 1}}});
        ASSERT_TRUE(game);
        Path path(1, 1);
        int cost = -1;
        PathFinderAStar finder;
        ASSERT_TRUE(finder.FindPath(path, 2, 1, *game, game->GetUnit(0), &cost, 1));

        EXPECT_EQ(cost, 0);
        EXPECT_EQ(path.GetPathLength(), 1);
    }

    TEST(AStar, TheStepsAlreadyOnThePathStay)
    {
        std::unique_ptr<Game> game = CorridorWith({{UNIT_TYPE_INFANTRY, {TEAM_ALLIES, 1}}});
        ASSERT_TRUE(game);
        Path path(0, 1);
        path.Extend(DIRECTION_RIGHT);
        int cost = -1;
        PathFinderAStar finder;
        ASSERT_TRUE(finder.FindPath(path, 4, 1, *game, game->GetUnit(0), &cost, 0));

        // Only the new steps are paid for.
        EXPECT_EQ(cost, 3);
        ASSERT_EQ(path.GetPathLength(), 5);
        EXPECT_EQ(path.GetStartX(), 0);
        EXPECT_EQ(path.GetX(1), 1);
        EXPECT_EQ(path.GetEndX(), 4);
    }

    TEST(AStar, UnitsDoNotBlock)
    {
        // A friend and an enemy without guns stand in the way, and another
        // on the target.
        std::unique_ptr<Game> game = CorridorWith({{UNIT_TYPE_INFANTRY, {TEAM_ALLIES, 1}},
                                                   {UNIT_TYPE_TRUCK, {TEAM_ALLIES, 2}},
                                                   {UNIT_TYPE_TRUCK, {TEAM_AXIS, 3}},
                                                   {UNIT_TYPE_TRUCK, {TEAM_AXIS, 4}}});
        ASSERT_TRUE(game);
        Path path(1, 1);
        int cost = -1;
        PathFinderAStar finder;
        ASSERT_TRUE(finder.FindPath(path, 4, 1, *game, game->GetUnit(0), &cost, 0));

        EXPECT_EQ(cost, 3);
        EXPECT_EQ(path.GetPathLength(), 4);
    }

    TEST(AStar, ZonesOfControlTakeTheMovementLeftForTheTurn)
    {
        // Infantry moves 3. The enemy on (4, 1) holds (3, 1) and (5, 1):
        // (2, 1) costs 1 and entering (3, 1) the 2 left of the turn; with
        // the turn spent, every later step costs its terrain: 1 + 2 + 1 + 1
        // + 1.
        std::unique_ptr<Game> game =
            CorridorWith({{UNIT_TYPE_INFANTRY, {TEAM_ALLIES, 1}}, {UNIT_TYPE_INFANTRY, {TEAM_AXIS, 4}}});
        ASSERT_TRUE(game);
        Path path(1, 1);
        int cost = -1;
        PathFinderAStar finder;
        ASSERT_TRUE(finder.FindPath(path, 6, 1, *game, game->GetUnit(0), &cost, 0));

        EXPECT_EQ(cost, 6);
        EXPECT_EQ(path.GetPathLength(), 6);
    }

    TEST(AStar, TerrainCostsAddUpAndTheRangeDoesNotBound)
    {
        // Forest 2, mountains 2, river 2, road 1 and grass 1 for infantry:
        // 2 + 2 + 2 + 1 + 1 + 1, far more than its range of 3.
        std::unique_ptr<Game> game = CorridorWith({{UNIT_TYPE_INFANTRY, {TEAM_ALLIES, 1}}},
                                                  {"...........", " ..fmr=.....", "..........."});
        ASSERT_TRUE(game);
        Path path(1, 1);
        int cost = -1;
        PathFinderAStar finder;
        ASSERT_TRUE(finder.FindPath(path, 7, 1, *game, game->GetUnit(0), &cost, 0));

        EXPECT_EQ(cost, 9);
        EXPECT_EQ(path.GetPathLength(), 7);
    }

    TEST(AStar, AnEnclosedTargetFailsAndLeavesThePath)
    {
        std::unique_ptr<Game> game = CorridorWith({{UNIT_TYPE_INFANTRY, {TEAM_ALLIES, 1}}},
                                                  {"...........", " ....~......", "..........."});
        ASSERT_TRUE(game);
        Path path(1, 1);
        path.Extend(DIRECTION_RIGHT);
        int cost = -1;
        PathFinderAStar finder;
        EXPECT_FALSE(finder.FindPath(path, 7, 1, *game, game->GetUnit(0), &cost, 0));

        EXPECT_EQ(cost, -1);
        EXPECT_EQ(path.GetPathLength(), 2);
        EXPECT_EQ(path.GetEndX(), 2);
        // Nor can a unit reach a tile that its terrain forbids.
        PathFinderAStar second;
        Path toTheLake(1, 1);
        EXPECT_FALSE(second.FindPath(toTheLake, 4, 1, *game, game->GetUnit(0), nullptr, 0));
        EXPECT_EQ(toTheLake.GetPathLength(), 1);
    }

    TEST(AStar, OffLimitsTilesAreNeverEntered)
    {
        // The target lies on the top row; only its neighbours can be reached.
        std::unique_ptr<Game> game = CorridorWith({{UNIT_TYPE_INFANTRY, {TEAM_ALLIES, 1}}});
        ASSERT_TRUE(game);
        PathFinderAStar finder;
        Path onto(1, 1);
        EXPECT_FALSE(finder.FindPath(onto, 4, 0, *game, game->GetUnit(0), nullptr, 0));

        PathFinderAStar next;
        Path beside(1, 1);
        int cost = -1;
        ASSERT_TRUE(next.FindPath(beside, 4, 0, *game, game->GetUnit(0), &cost, 1));
        EXPECT_EQ(beside.GetEndZ(), 1);
        EXPECT_EQ(game->GetMap()->GetDistance(beside.GetEndX(), 1, 4, 0), 1);
        EXPECT_EQ(cost, beside.GetPathLength() - 1);
    }
    // Two ways of which the search must pick one: the exact route shows
    // which node was taken first and whether a later way replaced an
    // earlier one. Lakes everywhere else; infantry pays 1 for grass and 2
    // for forest, and h is half the sum of the coordinate distances.
    struct RouteCase
    {
        const char* what;
        std::vector<std::string> rows;
        int startX;
        int startZ;
        int targetX;
        int targetZ;
        std::vector<std::pair<int, int>> route;
        int cost;
    };

    class AStarRouteTest : public ::testing::TestWithParam<RouteCase>
    {
    };

    TEST_P(AStarRouteTest, FollowsTheOpenListsOrderAndReplacesOnlyByStrictlyLower)
    {
        const RouteCase& route = GetParam();
        MatchBuilder board(route.rows);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, route.startX, route.startZ);
        std::unique_ptr<Game> game = board.StartVersus(false);
        ASSERT_TRUE(game);
        Path path(route.startX, route.startZ);
        int cost = -1;
        PathFinderAStar finder;
        ASSERT_TRUE(finder.FindPath(path, route.targetX, route.targetZ, *game, game->GetUnit(0), &cost, 0));

        std::vector<std::pair<int, int>> tiles;
        for (int entry = 0; entry < path.GetPathLength(); ++entry)
            tiles.push_back({path.GetX(entry), path.GetZ(entry)});
        EXPECT_EQ(tiles, route.route) << route.what;
        EXPECT_EQ(cost, route.cost) << route.what;
    }

    INSTANTIATE_TEST_SUITE_P(
        Cases, AStarRouteTest,
        ::testing::Values(
            // From (2, 2) the right neighbour (3, 2) and the lower right one
            // (2, 3) both lead on to (3, 3), both with f = 1 + 0. The one
            // opened first, to the right, is taken first and reaches the
            // target with f 2; the second way arrives with f 2 as well,
            // which does not replace it.
            RouteCase{"equal ways: the first opened wins",
                      {"~~~~~~", " ~~~~~~", "~~..~~", " ~~..~~", "~~~~~~", " ~~~~~~"},
                      2,
                      2,
                      3,
                      3,
                      {{2, 2}, {3, 2}, {3, 3}},
                      2},
            // From (3, 2) the forest (3, 3) has f = 2 + 0 and the grass
            // (2, 3) f = 1 + 1: the forest, opened first, is taken first and
            // reaches the target with f 3; the grass then brings it with f
            // 2, strictly lower, and replaces the way through the forest.
            RouteCase{"a strictly lower way replaces the one found first",
                      {"~~~~~~", " ~~~~~~", "~~~.~~", " ~~.f~~", "~~~.~~", " ~~~~~~"},
                      3,
                      2,
                      3,
                      4,
                      {{3, 2}, {2, 3}, {3, 4}},
                      2}),
        [](const ::testing::TestParamInfo<RouteCase>& info) { return "Case" + std::to_string(info.index); });
}
