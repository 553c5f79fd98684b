/*
 * Checks the plan the opponent makes at the start of a turn for one team. The tests cover
 * BuildUnitList's handling order, DecideBuildOrder's shuffle of the three buildings, and
 * DecideAggro with the DecideIgnoreDanger draw. They also cover the army value from
 * GetMoneyValueOfUnitsOnTeam and the capture check IsBuildingBeingCapturedBy. Each test builds its
 * own AiBoard, loads a game and makes a TurnPlan for the allies. The parameterised suites place
 * units in one row from column 1, so ids follow the order of a case's lists.
 */
#include "ai_board.h"

#include "ai/turn_plan.h"
#include "game/map.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

// The plan made at the start of each of the opponent's turns: who acts in
// which order, where it buys first, how aggressive it is.

namespace
{
    // A unit a case places: its type and the health passed to AiBoard::Add.
    struct Placed
    {
        UnitType type;
        int health;
    };

    struct OrderCase
    {
        const char* what;
        std::vector<Placed> units; // the allies' units, ids in this order
        // Allied ids in the order BuildUnitList must give them.
        std::vector<UnitId> expected;
    };

    class HandlingOrderTest : public ::testing::TestWithParam<OrderCase>
    {
    };

    TEST_P(HandlingOrderTest, FollowsTypeOrderThenHealth)
    {
        const OrderCase& order = GetParam();
        AiBoard board;
        // One row, left to right, so that the match's unit order is the
        // order the units were placed in.
        int tileX = 1;
        for (const Placed& placed : order.units)
            board.Add(placed.type, TEAM_ALLIES, tileX++, 2, placed.health);
        // Added after every ally, the axis infantry takes the next id and must not appear in the
        // list.
        board.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 5);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);

        TurnPlan plan(game.get(), TEAM_ALLIES);
        plan.BuildUnitList();
        EXPECT_EQ(plan.GetUnits(), order.expected) << order.what;
    }

    // In the first case the tank with health 7 gets id 0 and the one with 10 gets id 1, so
    // handling the healthier first gives {1, 0}.
    INSTANTIATE_TEST_SUITE_P(
        Cases, HandlingOrderTest,
        ::testing::Values(
            OrderCase{"the healthier of two tanks first", {{UNIT_TYPE_TANK, 7}, {UNIT_TYPE_TANK, 10}}, {1, 0}},
            OrderCase{"fighter before tank, transport ship last",
                      {{UNIT_TYPE_TRANSPORT_SHIP, 10}, {UNIT_TYPE_TANK, 10}, {UNIT_TYPE_FIGHTER, 10}},
                      {2, 1, 0}},
            OrderCase{"machine gun, air, ground, ships",
                      {{UNIT_TYPE_CRUISER, 10},
                       {UNIT_TYPE_ARTILLERY, 10},
                       {UNIT_TYPE_INFANTRY, 10},
                       {UNIT_TYPE_ZEPPELIN, 10},
                       {UNIT_TYPE_MACHINE_GUN, 10}},
                      {4, 3, 2, 1, 0}},
            // Moving the fighter to the front exchanges it with the first
            // tank, which then stands behind the second: an exchange sort
            // leaves equal units in an order a stable sort would not.
            OrderCase{"equal units in the order the exchanges leave them",
                      {{UNIT_TYPE_TANK, 10}, {UNIT_TYPE_TANK, 10}, {UNIT_TYPE_FIGHTER, 10}},
                      {2, 1, 0}},
            // Only more health exchanges two units of a type: equal ones
            // keep the match's order.
            OrderCase{"equal units alone keep their order",
                      {{UNIT_TYPE_TANK, 6}, {UNIT_TYPE_TANK, 6}, {UNIT_TYPE_TANK, 6}},
                      {0, 1, 2}}),
        [](const ::testing::TestParamInfo<OrderCase>& info) { return "Case" + std::to_string(info.index); });

    TEST(TurnPlanTest, LeavesOutCarriedAndEnemyUnits)
    {
        AiBoard board;
        board.SetTerrain(3, 3, TERRAIN_TYPE_LAKE);
        // The ship gets id 0 and carries the infantry. The carried infantry and the axis tank are
        // left out, and the allied tank is handled before the ship.
        const UnitId ship = board.Add(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 3, 3);
        board.AddCargo(UNIT_TYPE_INFANTRY, ship);
        board.Add(UNIT_TYPE_TANK, TEAM_AXIS, 6, 3);
        const UnitId tank = board.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 8, 3);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);

        TurnPlan plan(game.get(), TEAM_ALLIES);
        plan.BuildUnitList();
        EXPECT_EQ(plan.GetUnits(), (std::vector<UnitId>{tank, ship}));
    }

    TEST(TurnPlanTest, BuildOrderIsAShuffleOfTheThreeBuildingsThatLeavesTheSharedGeneratorAlone)
    {
        AiBoard board;
        board.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        TurnPlan plan(game.get(), TEAM_ALLIES);

        std::srand(5);
        std::set<std::vector<TerrainType>> seen;
        for (int shuffle = 0; shuffle < 600; ++shuffle)
        {
            // The shared generator is reseeded to 77 before each shuffle, and its next value is
            // compared with the value drawn untouched; had DecideBuildOrder drawn from it, that
            // next value would differ.
            SeedRandom(77);
            const int undisturbed = Random();
            SeedRandom(77);
            plan.DecideBuildOrder();
            ASSERT_EQ(Random(), undisturbed) << "the shuffle drew from the shared generator";

            // Sorting before the check accepts any order but demands each of the three buildings
            // exactly once.
            std::vector<TerrainType> sorted = plan.GetBuildOrder();
            std::sort(sorted.begin(), sorted.end());
            ASSERT_EQ(sorted, (std::vector<TerrainType>{TERRAIN_TYPE_FACTORY, TERRAIN_TYPE_AIRPORT,
                                                        TERRAIN_TYPE_SEAPORT}));
            seen.insert(plan.GetBuildOrder());
        }
        // 600 uniform shuffles miss one of the six orders with a chance far
        // below one in a billion.
        EXPECT_EQ(seen.size(), 6u);
    }

    // Allies and axis are placed in two rows; axisInfantryOnNeutralCity adds an axis infantry on a
    // neutral city at (9, 4); expectedAggro is the level DecideAggro must set.
    struct AggroCase
    {
        const char* what;
        std::vector<Placed> allies;
        std::vector<Placed> axis;
        bool axisInfantryOnNeutralCity;
        int expectedAggro;
        int ignoreThreshold; // danger is ignored on draws up to this
    };

    class AggroTest : public ::testing::TestWithParam<AggroCase>
    {
    };

    // A seed after which the first draw from 1 to 100 is `draw`; 0 if none
    // of the first hundred thousand is.
    unsigned SeedWhoseFirstDrawIs(int draw)
    {
        for (unsigned seed = 1; seed <= 100000; ++seed)
        {
            // Searching leaves the generator partway along, so callers reseed it with the returned
            // seed before use.
            SeedRandom(seed);
            if (RandomBetween(1, 100) == draw)
                return seed;
        }
        return 0;
    }

    TEST_P(AggroTest, SetsAggressionAndDrawsTheIgnoreDangerDecision)
    {
        const AggroCase& aggro = GetParam();
        AiBoard board;
        int tileX = 1;
        for (const Placed& placed : aggro.allies)
            board.Add(placed.type, TEAM_ALLIES, tileX++, 2, placed.health);
        tileX = 1;
        for (const Placed& placed : aggro.axis)
            board.Add(placed.type, TEAM_AXIS, tileX++, 5, placed.health);
        if (aggro.axisInfantryOnNeutralCity)
        {
            board.SetTerrain(9, 4, TERRAIN_TYPE_CITY);
            board.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 9, 4);
        }
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        TurnPlan plan(game.get(), TEAM_ALLIES);

        plan.DecideAggro();
        EXPECT_EQ(plan.GetAggro(), aggro.expectedAggro) << aggro.what;
        // For each of 40 seeds the first draw is taken, then the generator is reseeded so that
        // DecideIgnoreDanger sees that same draw; danger is ignored exactly when the draw is at
        // most the threshold.
        for (unsigned seed = 1; seed <= 40; ++seed)
        {
            SeedRandom(seed);
            const int draw = RandomBetween(1, 100);
            SeedRandom(seed);
            plan.DecideIgnoreDanger();
            EXPECT_EQ(plan.GetIgnoreDanger(), draw <= aggro.ignoreThreshold) << aggro.what << ", seed " << seed;
        }
        // The draws on either side of the threshold: the threshold itself
        // still ignores danger.
        for (const int draw : {aggro.ignoreThreshold, aggro.ignoreThreshold + 1})
        {
            const unsigned seed = SeedWhoseFirstDrawIs(draw);
            ASSERT_NE(seed, 0u) << "no seed draws " << draw;
            SeedRandom(seed);
            plan.DecideIgnoreDanger();
            EXPECT_EQ(plan.GetIgnoreDanger(), draw == aggro.ignoreThreshold) << aggro.what << ", draw " << draw;
        }
    }

    // Equal armies and a capturing enemy give aggro 2 with danger ignored on draws up to 70; a
    // weaker allied army gives aggro 1 with only draws up to 10.
    INSTANTIATE_TEST_SUITE_P(
        Cases, AggroTest,
        ::testing::Values(
            AggroCase{"equal armies", {{UNIT_TYPE_TANK, 10}}, {{UNIT_TYPE_TANK, 10}}, false, 2, 70},
            // 7000 × 9 / 10 = 6300 against 7000.
            AggroCase{"a worn tank against a whole one", {{UNIT_TYPE_TANK, 9}}, {{UNIT_TYPE_TANK, 10}}, false, 1, 10},
            // 3 × 1000 / 10 three times is 900, against 2500 × 4 / 10 = 1000.
            AggroCase{"three worn infantry against one worn sniper",
                      {{UNIT_TYPE_INFANTRY, 3}, {UNIT_TYPE_INFANTRY, 3}, {UNIT_TYPE_INFANTRY, 3}},
                      {{UNIT_TYPE_SNIPER, 4}},
                      false,
                      1,
                      10},
            AggroCase{"an enemy capturing makes it aggressive however weak",
                      {{UNIT_TYPE_INFANTRY, 1}},
                      {{UNIT_TYPE_TANK, 10}},
                      true,
                      2,
                      70}),
        [](const ::testing::TestParamInfo<AggroCase>& info) { return "Case" + std::to_string(info.index); });

    TEST(TurnPlanTest, ArmyValueCountsHealthShareOfPriceAndSkipsCargo)
    {
        AiBoard board;
        board.SetTerrain(3, 3, TERRAIN_TYPE_LAKE);
        const UnitId ship = board.Add(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 3, 3, 5);
        board.AddCargo(UNIT_TYPE_TANK, ship);
        board.Add(UNIT_TYPE_ARTILLERY, TEAM_ALLIES, 6, 3, 7);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        TurnPlan plan(game.get(), TEAM_ALLIES);
        // Ship at health 5 and artillery at health 7: each unit adds health × cost / 10, rounded
        // down per unit, and the tank carried by the ship adds nothing. The axis team has no units
        // and is worth 0.
        EXPECT_EQ(plan.GetMoneyValueOfUnitsOnTeam(TEAM_ALLIES),
                  5 * Unit::GetCost(UNIT_TYPE_TRANSPORT_SHIP) / 10 + 7 * Unit::GetCost(UNIT_TYPE_ARTILLERY) / 10);
        EXPECT_EQ(plan.GetMoneyValueOfUnitsOnTeam(TEAM_AXIS), 0);
    }

    TEST(TurnPlanTest, CaptureIsSeenOnlyOnBuildingsTheCapturerCanTakeAndDoesNotOwn)
    {
        struct CaptureCase
        {
            UnitType type;
            TerrainType terrain;
            Team owner;
            bool capturing;
        };
        // Capture is seen when a unit that can capture, here infantry, stands on a building its
        // own team does not own. A neutral city or an allied factory counts. An axis city, grass,
        // or a tank on a neutral city does not.
        const CaptureCase cases[] = {
            {UNIT_TYPE_INFANTRY, TERRAIN_TYPE_CITY, TEAM_NOBODY, true},
            {UNIT_TYPE_INFANTRY, TERRAIN_TYPE_FACTORY, TEAM_ALLIES, true},
            {UNIT_TYPE_INFANTRY, TERRAIN_TYPE_CITY, TEAM_AXIS, false},
            {UNIT_TYPE_INFANTRY, TERRAIN_TYPE_GRASS, TEAM_NOBODY, false},
            {UNIT_TYPE_TANK, TERRAIN_TYPE_CITY, TEAM_NOBODY, false},
        };
        for (const CaptureCase& capture : cases)
        {
            AiBoard board;
            board.SetTerrain(4, 3, capture.terrain, capture.owner);
            board.Add(capture.type, TEAM_AXIS, 4, 3);
            std::unique_ptr<Game> game = board.Load();
            ASSERT_TRUE(game);
            TurnPlan plan(game.get(), TEAM_ALLIES);
            EXPECT_EQ(plan.IsBuildingBeingCapturedBy(TEAM_AXIS), capture.capturing)
                << "type " << capture.type << " terrain " << capture.terrain << " owner " << capture.owner;
            // The allies have no units on these boards, so they are never seen capturing.
            EXPECT_FALSE(plan.IsBuildingBeingCapturedBy(TEAM_ALLIES));
        }
    }
}
