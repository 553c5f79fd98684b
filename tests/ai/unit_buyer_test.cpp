/*
 * Tests how the computer opponent's UnitBuyer chooses what to buy at a factory, an airport or a
 * seaport. Each parameterised case places two armies, an owned building and some money on an
 * AiBoard, then runs the buyer method for that building kind. It checks the returned "done" flag
 * and the command lines the CommandRecorder captured. Two further tests reseed the random
 * generator once per seed and replay the draws. The first checks that the airport and seaport
 * choices follow the third draw. The second checks that the search for a free building starts at a
 * drawn tile and wraps around the board.
 */
#include "ai_board.h"

#include "ai/unit_buyer.h"
#include "game/map.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// What the opponent buys at each kind of building, from the two armies'
// make-up and its money; one free building of the kind stands at (9, 5).

namespace
{
    // The one tile Buy() writes into every expected command. PlaceArmy only uses columns 1 to 7,
    // so no unit ever stands on column 9.
    const int BUILDING_X = 9;
    const int BUILDING_Y = 5;

    // A block of `count` units of one type, laid out one after another by PlaceArmy.
    struct Army
    {
        UnitType type;
        int count;
    };

    struct Money
    {
        // Leaving this constructor implicit lets a case write RICH or 0 where a Money is expected.
        // UNIT_TYPE_COUNT in mPriceType marks the sum as fixed.
        Money(int fixed) : mFixed(fixed), mPriceType(UNIT_TYPE_COUNT), mOffset(0) {}
        Money(UnitType priceType, int offset) : mFixed(0), mPriceType(priceType), mOffset(offset) {}

        // A priced sum is computed at call time, e.g. Money(UNIT_TYPE_TANK, -1) gives one less
        // than a tank's cost, just short of buying one.
        int Get() const { return mPriceType == UNIT_TYPE_COUNT ? mFixed : Unit::GetCost(mPriceType) + mOffset; }

        int mFixed;
        UnitType mPriceType;
        int mOffset;
    };

    struct BuyCase
    {
        // Streamed into every failure message, so a failing case can be named.
        const char* what;
        TerrainType building;
        std::vector<Army> own;
        std::vector<Army> enemy;
        // The money: a fixed sum, or the price of a type plus an offset
        // (the tables are read only once the tests run).
        Money money;
        // The purchase, or "" for none (the building kind is then done).
        std::string expected;
    };

    // Builds the exact line the recorder should hold. The unit type is printed as its enum number,
    // e.g. "Buy <type> 9,5".
    std::string Buy(UnitType type)
    {
        return "Buy " + std::to_string(type) + " " + std::to_string(BUILDING_X) + "," + std::to_string(BUILDING_Y);
    }

    // Units of each army on their own rows, left to right, on grass (ships
    // on lakes, which the buying rules do not look at).
    void PlaceArmy(AiBoard& board, const std::vector<Army>& army, Team team, int firstRow)
    {
        // Units go seven to a row, in columns 1 to 7, then continue on the next row. For example,
        // nine infantry from row 1 fill (1..7, 1), then (1, 2) and (2, 2).
        int tileX = 1;
        int tileY = firstRow;
        for (const Army& part : army)
        {
            for (int count = 0; count < part.count; ++count)
            {
                if (Unit::IsSea(part.type))
                    board.SetTerrain(tileX, tileY, TERRAIN_TYPE_LAKE);
                board.Add(part.type, team, tileX, tileY);
                // Column 8 is never used: the row is full after column 7.
                if (++tileX == 8)
                {
                    tileX = 1;
                    ++tileY;
                }
            }
        }
    }

    class UnitBuyerTest : public ::testing::TestWithParam<BuyCase>
    {
    };

    TEST_P(UnitBuyerTest, BuysFromTheArmiesMakeUp)
    {
        const BuyCase& buy = GetParam();
        // Own units start at row 1 and enemy units at row 6. Up to 35 own units fit before
        // reaching the enemy rows.
        AiBoard board(14, 10);
        // The building belongs to TEAM_ALLIES, the team the buyer acts for, so it counts as its
        // own.
        board.SetTerrain(BUILDING_X, BUILDING_Y, buy.building, TEAM_ALLIES);
        PlaceArmy(board, buy.own, TEAM_ALLIES, 1);
        PlaceArmy(board, buy.enemy, TEAM_AXIS, 6);
        // Money is read only here, once the unit tables used by Money::Get are available.
        board.SetMoney(TEAM_ALLIES, buy.money.Get());
        std::unique_ptr<Game> game = board.Load();
        // A failed load stops this case before the buyer gets a null game.
        ASSERT_TRUE(game);

        CommandRecorder recorder;
        UnitBuyer buyer(game.get(), TEAM_ALLIES, &recorder);
        // Fixed draws for the airport's and seaport's choices: the seed's
        // third draw is 43 of 0..100 and 56 of 1..100.
        SeedRandom(2);
        bool done = false;
        // Any building kind other than factory and airport goes to the seaport method.
        switch (buy.building)
        {
        case TERRAIN_TYPE_FACTORY: done = buyer.BuildStuffFactory(); break;
        case TERRAIN_TYPE_AIRPORT: done = buyer.BuildStuffAirport(); break;
        default: done = buyer.BuildStuffSeaPort(); break;
        }
        const std::vector<std::string> lines = recorder.Take();
        // The flag is the reverse of buying: true means nothing was bought at this kind and it is
        // finished. False means exactly one purchase was recorded.
        if (buy.expected.empty())
        {
            EXPECT_TRUE(done) << buy.what;
            // The conditional avoids indexing an empty vector while still showing the first
            // unexpected command.
            EXPECT_TRUE(lines.empty()) << buy.what << ": " << (lines.empty() ? "" : lines[0]);
        }
        else
        {
            EXPECT_FALSE(done) << buy.what;
            EXPECT_EQ(lines, std::vector<std::string>{buy.expected}) << buy.what;
        }
    }

    // Far above any unit's cost, so money never limits these choices.
    const int RICH = 100000;

    // The name generator gives each case the name CaseN, because gtest test names cannot hold the
    // spaces in the descriptions.
    INSTANTIATE_TEST_SUITE_P(
        Factory, UnitBuyerTest,
        ::testing::Values(
            BuyCase{"a small army gets infantry first", TERRAIN_TYPE_FACTORY, {{UNIT_TYPE_INFANTRY, 3}}, {}, RICH,
                    Buy(UNIT_TYPE_INFANTRY)},
            BuyCase{"a small army with four infantry gets a tank",
                    TERRAIN_TYPE_FACTORY,
                    {{UNIT_TYPE_INFANTRY, 4}, {UNIT_TYPE_TANK, 1}},
                    {},
                    RICH,
                    Buy(UNIT_TYPE_TANK)},
            BuyCase{"a small army that cannot pay for a tank buys nothing",
                    TERRAIN_TYPE_FACTORY,
                    {{UNIT_TYPE_INFANTRY, 4}},
                    {},
                    Money(UNIT_TYPE_TANK, -1),
                    ""},
            // Shares 50 and 50: shortfalls -10, -23, 10, 5, 10, 5, 3; the
            // anti-air row ties with artillery and does not replace it.
            BuyCase{"three infantry and three tanks get artillery",
                    TERRAIN_TYPE_FACTORY,
                    {{UNIT_TYPE_INFANTRY, 3}, {UNIT_TYPE_TANK, 3}},
                    {},
                    RICH,
                    Buy(UNIT_TYPE_ARTILLERY)},
            // Of seven units, one tank is 14 percent (truncated), 13 short of
            // its 27; two infantry are 28 percent, only 12 short of 40.
            BuyCase{"the largest shortfall wins",
                    TERRAIN_TYPE_FACTORY,
                    {{UNIT_TYPE_INFANTRY, 2}, {UNIT_TYPE_TANK, 1}, {UNIT_TYPE_ARTILLERY, 1}, {UNIT_TYPE_SNIPER, 1},
                     {UNIT_TYPE_ANTI_AIR, 1}, {UNIT_TYPE_TRUCK, 1}},
                    {},
                    RICH,
                    Buy(UNIT_TYPE_TANK)},
            BuyCase{"enemy fighters bring anti-air first",
                    TERRAIN_TYPE_FACTORY,
                    {{UNIT_TYPE_INFANTRY, 1}},
                    {{UNIT_TYPE_FIGHTER, 2}},
                    RICH,
                    Buy(UNIT_TYPE_ANTI_AIR)},
            BuyCase{"more enemy air than own air and anti-air brings anti-air",
                    TERRAIN_TYPE_FACTORY,
                    {{UNIT_TYPE_ZEPPELIN, 1}},
                    {{UNIT_TYPE_BOMBER, 1}, {UNIT_TYPE_ZEPPELIN, 1}},
                    RICH,
                    Buy(UNIT_TYPE_ANTI_AIR)},
            // Bombers and zeppelins have no gun that hurts an air unit.
            BuyCase{"own bombers and zeppelins are no answer to enemy air",
                    TERRAIN_TYPE_FACTORY,
                    {{UNIT_TYPE_BOMBER, 2}, {UNIT_TYPE_ZEPPELIN, 2}},
                    {{UNIT_TYPE_BOMBER, 1}},
                    RICH,
                    Buy(UNIT_TYPE_ANTI_AIR)},
            BuyCase{"own fighters are an answer to enemy air",
                    TERRAIN_TYPE_FACTORY,
                    {{UNIT_TYPE_FIGHTER, 1}},
                    {{UNIT_TYPE_BOMBER, 1}},
                    RICH,
                    Buy(UNIT_TYPE_INFANTRY)},
            BuyCase{"enough anti-air: the shares decide",
                    TERRAIN_TYPE_FACTORY,
                    {{UNIT_TYPE_ANTI_AIR, 2}},
                    {{UNIT_TYPE_FIGHTER, 2}},
                    RICH,
                    Buy(UNIT_TYPE_INFANTRY)},
            BuyCase{"anti-air it cannot pay for gives way to infantry",
                    TERRAIN_TYPE_FACTORY,
                    {},
                    {{UNIT_TYPE_FIGHTER, 2}},
                    Money(UNIT_TYPE_INFANTRY, 0),
                    Buy(UNIT_TYPE_INFANTRY)},
            BuyCase{"no money, nothing", TERRAIN_TYPE_FACTORY, {}, {}, 0, ""}),
        [](const ::testing::TestParamInfo<BuyCase>& info) { return "Case" + std::to_string(info.index); });

    // These cases rely on the fixed seed 2 from the test body. Its third draw, 43 of 0..100, is
    // not above 49, and 56 of 1..100 is above 10.
    INSTANTIATE_TEST_SUITE_P(
        AirportAndSeaport, UnitBuyerTest,
        ::testing::Values(
            BuyCase{"more enemy fighters: a fighter", TERRAIN_TYPE_AIRPORT, {}, {{UNIT_TYPE_FIGHTER, 2}}, RICH,
                    Buy(UNIT_TYPE_FIGHTER)},
            BuyCase{"otherwise the draw: 43 gives a bomber", TERRAIN_TYPE_AIRPORT, {{UNIT_TYPE_FIGHTER, 1}},
                    {{UNIT_TYPE_FIGHTER, 1}}, RICH, Buy(UNIT_TYPE_BOMBER)},
            BuyCase{"a fighter it cannot pay for: nothing", TERRAIN_TYPE_AIRPORT, {}, {{UNIT_TYPE_FIGHTER, 1}},
                    Money(UNIT_TYPE_FIGHTER, -1), ""},
            BuyCase{"no cruiser yet: a cruiser", TERRAIN_TYPE_SEAPORT, {}, {}, RICH, Buy(UNIT_TYPE_CRUISER)},
            BuyCase{"more enemy torpedo boats than cruisers: a cruiser",
                    TERRAIN_TYPE_SEAPORT,
                    {{UNIT_TYPE_CRUISER, 1}},
                    {{UNIT_TYPE_TORPEDO_BOAT, 2}},
                    RICH,
                    Buy(UNIT_TYPE_CRUISER)},
            BuyCase{"enemy battleships no more than own torpedo boats: a battleship",
                    TERRAIN_TYPE_SEAPORT,
                    {{UNIT_TYPE_CRUISER, 1}},
                    {},
                    RICH,
                    Buy(UNIT_TYPE_BATTLESHIP)},
            BuyCase{"more enemy battleships: a torpedo boat",
                    TERRAIN_TYPE_SEAPORT,
                    {{UNIT_TYPE_CRUISER, 1}},
                    {{UNIT_TYPE_BATTLESHIP, 1}},
                    RICH,
                    Buy(UNIT_TYPE_TORPEDO_BOAT)}),
        [](const ::testing::TestParamInfo<BuyCase>& info) { return "Case" + std::to_string(info.index); });

    // A fresh board with one own building of each kind and the money given.
    std::unique_ptr<Game> LoadBuildings(AiBoard& board, int money)
    {
        // The tiles here are the ones that appear in the expected "3,2" and "8,5" commands.
        board.SetTerrain(3, 2, TERRAIN_TYPE_AIRPORT, TEAM_ALLIES);
        board.SetTerrain(8, 5, TERRAIN_TYPE_SEAPORT, TEAM_ALLIES);
        board.SetMoney(TEAM_ALLIES, money);
        return board.Load();
    }

    TEST(UnitBuyerDrawsTest, AirportAndSeaportChoicesFollowTheThirdDraw)
    {
        // Owning a cruiser and facing no enemy units takes the seaport past its cruiser and
        // torpedo-boat rules. With no fighters on either side, the airport is likewise left to the
        // draw.
        AiBoard board;
        board.Add(UNIT_TYPE_CRUISER, TEAM_ALLIES, 5, 6);
        std::unique_ptr<Game> game = LoadBuildings(board, RICH);
        ASSERT_TRUE(game);
        CommandRecorder recorder;
        UnitBuyer buyer(game.get(), TEAM_ALLIES, &recorder);

        std::set<std::string> seen;
        // 200 seeds are enough to reach both outcomes of each draw.
        for (unsigned seed = 1; seed <= 200; ++seed)
        {
            // Two draws pick where the search for a free building starts.
            SeedRandom(seed);
            // The two discarded draws stand for the start-tile draws the buyer makes first. The
            // third draw then predicts the airport's choice.
            Random();
            Random();
            const bool zeppelin = RandomBetween(0, 100) > 49;
            // Reseeding lets the buyer make exactly the draws just replayed.
            SeedRandom(seed);
            EXPECT_FALSE(buyer.BuildStuffAirport());
            // at(0) throws if nothing was recorded, and gtest reports that as a failure rather
            // than reading past the end.
            const std::string airport = recorder.Take().at(0);
            EXPECT_EQ(airport, zeppelin ? "Buy 6 3,2" : "Buy 13 3,2") << "seed " << seed;

            SeedRandom(seed);
            Random();
            Random();
            // A draw of 10 or less out of 1..100 picks the rarer of the two seaport lines.
            const bool transport = RandomBetween(1, 100) <= 10;
            SeedRandom(seed);
            EXPECT_FALSE(buyer.BuildStuffSeaPort());
            const std::string seaport = recorder.Take().at(0);
            EXPECT_EQ(seaport, transport ? "Buy 12 8,5" : "Buy 9 8,5") << "seed " << seed;
            seen.insert(airport);
            seen.insert(seaport);
        }
        // Four distinct lines means both outcomes of both buildings occurred.
        EXPECT_EQ(seen.size(), 4u) << "200 seeds should bring every choice";
    }

    TEST(UnitBuyerDrawsTest, SearchForAFreeBuildingStartsAtTheDrawnTileAndWrapsAround)
    {
        // The moduli 10 and 8 in the expected search below must match these board sizes.
        AiBoard board(10, 8);
        // Only these three factories are both owned and free. The enemy factory at (5,4) and the
        // own factory under the tank at (6,6) must be skipped.
        const int factories[][2] = {{2, 2}, {7, 2}, {4, 5}};
        for (const auto& factory : factories)
            board.SetTerrain(factory[0], factory[1], TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
        board.SetTerrain(5, 4, TERRAIN_TYPE_FACTORY, TEAM_AXIS);
        board.SetTerrain(6, 6, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
        board.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 6);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        CommandRecorder recorder;
        UnitBuyer buyer(game.get(), TEAM_ALLIES, &recorder);

        for (unsigned seed = 1; seed <= 60; ++seed)
        {
            SeedRandom(seed);
            // Drawn in the same order the buyer draws its start: column first, then row.
            const int startX = RandomBetween(0, 9);
            const int startY = RandomBetween(0, 7);
            // Rows from the start row on, each from the start column on,
            // wrapping at the edges: the first own free factory met.
            int expectedX = -1;
            int expectedY = -1;
            // The loops stop at the first match. They always find one, because three free
            // factories exist among the 80 tiles.
            for (int dy = 0; dy < 8 && expectedX < 0; ++dy)
            {
                for (int dx = 0; dx < 10 && expectedX < 0; ++dx)
                {
                    // Example: with start (8, 7), rows 7, 0 and 1 hold nothing. Row 2 is then
                    // scanned from column 8 as 8, 9, 0, 1, 2, so (2, 2) is found before (7, 2).
                    const int x = (startX + dx) % 10;
                    const int y = (startY + dy) % 8;
                    for (const auto& factory : factories)
                    {
                        if (factory[0] == x && factory[1] == y)
                        {
                            expectedX = x;
                            expectedY = y;
                        }
                    }
                }
            }
            // Reseeding makes the buyer draw the same start tile as the prediction above.
            SeedRandom(seed);
            int tileX = -1;
            int tileY = -1;
            ASSERT_TRUE(buyer.FindAvailableFactory(TERRAIN_TYPE_FACTORY, TEAM_ALLIES, tileX, tileY));
            EXPECT_EQ(tileX, expectedX) << "seed " << seed;
            EXPECT_EQ(tileY, expectedY) << "seed " << seed;
        }
        // No own airport was placed on this board, so the search for one must fail.
        int tileX = 0;
        int tileY = 0;
        EXPECT_FALSE(buyer.FindAvailableFactory(TERRAIN_TYPE_AIRPORT, TEAM_ALLIES, tileX, tileY));
    }
}
