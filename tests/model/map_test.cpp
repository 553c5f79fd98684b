/*
 * Checks Map's hex grid of offset rows, where odd rows sit half a tile to the right, along with
 * its per-tile state and the block of big-endian words it saves and loads. Geometry tests pin
 * neighbours, opposite steps, off-limits border tiles and distance, the last against a
 * breadth-first search over GetNextTile alone. Tile tests cover terrain, owner, unit id and
 * building health, including clamped reads past the edge and assertion deaths on writes there.
 * Block tests fix the layout as width, height and then four words per tile in row-major order, and
 * check that damaged or cut input makes Map::Load fail while a good block loads and saves back
 * byte for byte.
 */
#include "game/map.h"

#include "big_endian_words.h"
#include "data_stream/memory_data_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <memory>
#include <vector>

namespace
{
    // Map::Load gives a raw pointer, null when it rejects the block as the failure tests expect;
    // wrapping it hands ownership to the caller and lets ASSERT_TRUE and EXPECT_FALSE test it
    // directly.
    std::unique_ptr<Map> LoadMap(const std::string& bytes)
    {
        MemoryDataStream stream(bytes);
        return std::unique_ptr<Map>(Map::Load(stream));
    }

    // A failed Save is recorded by EXPECT_TRUE, but the bytes written so far are still returned,
    // so the calling test also reports its own mismatch.
    std::string SaveMap(const Map& map)
    {
        MemoryDataStream stream;
        EXPECT_TRUE(map.Save(stream));
        return stream.GetBytes();
    }

    // Steps from (fromX, fromY) to every tile of a box, by breadth-first
    // search over the neighbour rule alone. The box reaches well beyond the
    // tiles asked about so that its edges never lengthen a shortest walk.
    std::vector<int> StepsByBreadthFirstSearch(int fromX, int fromY, int minXY, int boxSize)
    {
        // -1 marks tiles not reached yet; the lambda shifts both coordinates by minXY to index the
        // box, so with minXY -9 and boxSize 23 tile (0, 0) sits at 9 * 23 + 9 = 216.
        std::vector<int> steps(static_cast<size_t>(boxSize * boxSize), -1);
        auto at = [&](int x, int y) -> int& { return steps[static_cast<size_t>((y - minXY) * boxSize + (x - minXY))]; };
        std::deque<std::pair<int, int>> open;
        at(fromX, fromY) = 0;
        open.push_back({fromX, fromY});
        while (!open.empty())
        {
            // The deque is worked first in, first out, so tiles leave it in order of step count;
            // the first count a tile gets is already its least, which is why a tile already set is
            // skipped below.
            const auto [x, y] = open.front();
            open.pop_front();
            for (int d = 0; d < DIRECTION_COUNT; ++d)
            {
                int nextX = 0;
                int nextY = 0;
                Map::GetNextTile(x, y, static_cast<Direction>(d), nextX, nextY);
                if (nextX < minXY || nextX >= minXY + boxSize || nextY < minXY || nextY >= minXY + boxSize)
                    continue;
                if (at(nextX, nextY) >= 0)
                    continue;
                at(nextX, nextY) = at(x, y) + 1;
                open.push_back({nextX, nextY});
            }
        }
        return steps;
    }
}

// On a 10 by 8 map column 0 is off limits on even row 2 but not on odd row 3, and column 9 on odd
// row 3 but not on even row 2: the half tile each row sticks out past the other. Any coordinate
// outside 0 to 9 by 0 to 7 is off limits, and the loop adds that all of rows 0 and 7 are too.
TEST(MapGridTest, OffLimitsTrimsBorderRowsAndRaggedEnds)
{
    const Map map(10, 8);
    struct Case
    {
        int x, y;
        bool offLimits;
    };
    const Case cases[] = {
        {0, 2, true},  {9, 3, true},  {0, 3, false}, {9, 2, false}, {5, 4, false},
        {-1, 3, true}, {10, 3, true}, {4, 8, true},  {4, -1, true}, {8, 6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.IsOffLimits(c.x, c.y), c.offLimits) << "(" << c.x << ", " << c.y << ")";
    for (int x = 0; x < 10; ++x)
    {
        EXPECT_TRUE(map.IsOffLimits(x, 0)) << x;
        EXPECT_TRUE(map.IsOffLimits(x, 7)) << x;
    }
}

// Each pair starts from even row 4 and odd row 5 in the same direction; diagonals move x only
// toward the side the row is shifted, so UP_RIGHT from (3, 4) stays in column 3 while from (3, 5)
// it reaches column 4. The last two cases show the rule off the board, row -1 counting as odd.
// GetDirection must invert every step.
TEST(MapGridTest, NeighboursFollowTheRowShift)
{
    struct Case
    {
        int x, y;
        Direction direction;
        int nextX, nextY;
    };
    const Case cases[] = {
        {3, 4, DIRECTION_UP_RIGHT, 3, 3},   {3, 5, DIRECTION_UP_RIGHT, 4, 4},
        {3, 4, DIRECTION_RIGHT, 4, 4},      {3, 5, DIRECTION_RIGHT, 4, 5},
        {3, 4, DIRECTION_DOWN_RIGHT, 3, 5}, {3, 5, DIRECTION_DOWN_RIGHT, 4, 6},
        {3, 4, DIRECTION_DOWN_LEFT, 2, 5},  {3, 5, DIRECTION_DOWN_LEFT, 3, 6},
        {3, 4, DIRECTION_LEFT, 2, 4},       {3, 5, DIRECTION_LEFT, 2, 5},
        {3, 4, DIRECTION_UP_LEFT, 2, 3},    {3, 5, DIRECTION_UP_LEFT, 3, 4},
        {0, 0, DIRECTION_UP_LEFT, -1, -1},  {0, -1, DIRECTION_UP_RIGHT, 1, -2},
    };
    for (const Case& c : cases)
    {
        int nextX = 0;
        int nextY = 0;
        Map::GetNextTile(c.x, c.y, c.direction, nextX, nextY);
        EXPECT_EQ(nextX, c.nextX) << c.x << "," << c.y << " dir " << c.direction;
        EXPECT_EQ(nextY, c.nextY) << c.x << "," << c.y << " dir " << c.direction;
        EXPECT_EQ(Map::GetDirection(c.x, c.y, c.nextX, c.nextY), c.direction);
    }
    // Tiles two columns apart, or one tile with itself, are not neighbours, so GetDirection gives
    // DIRECTION_NONE.
    EXPECT_EQ(Map::GetDirection(3, 4, 5, 4), DIRECTION_NONE);
    EXPECT_EQ(Map::GetDirection(3, 4, 3, 4), DIRECTION_NONE);
}

// Walks a 9 by 9 square from -3 to 5 on both axes, so even and odd rows on both sides of zero are
// stepped from in every direction and stepping back with the opposite direction must land on the
// start.
TEST(MapGridTest, StepAndOppositeStepReturnHomeFromEveryTile)
{
    for (int y = -3; y < 6; ++y)
    {
        for (int x = -3; x < 6; ++x)
        {
            for (int d = 0; d < DIRECTION_COUNT; ++d)
            {
                const Direction direction = static_cast<Direction>(d);
                int nextX = 0;
                int nextY = 0;
                Map::GetNextTile(x, y, direction, nextX, nextY);
                int backX = 0;
                int backY = 0;
                Map::GetNextTile(nextX, nextY, Map::GetOppositeDirection(direction), backX, backY);
                EXPECT_EQ(backX, x);
                EXPECT_EQ(backY, y);
                EXPECT_EQ(Map::GetDirection(x, y, nextX, nextY), direction);
            }
        }
    }
    EXPECT_EQ(Map::GetOppositeDirection(DIRECTION_UP_RIGHT), DIRECTION_DOWN_LEFT);
    EXPECT_EQ(Map::GetOppositeDirection(DIRECTION_RIGHT), DIRECTION_LEFT);
    EXPECT_EQ(Map::GetOppositeDirection(DIRECTION_DOWN_RIGHT), DIRECTION_UP_LEFT);
}

// For 5 by 4 the margin is 9 and the box 23 cells a side, from -9 to 13. One search runs from each
// start tile and its counts are compared with GetDistance for every end tile, so 16 by 16 compares
// 256 * 256 pairs; ASSERT_EQ ends the test at the first disagreement.
TEST(MapGridTest, DistanceAgreesWithBreadthFirstSearchForEveryPairOfTiles)
{
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 1}, {1, 6}, {5, 4}, {7, 9}, {12, 3}, {16, 16}};
    for (const auto& [width, height] : sizes)
    {
        const Map map(width, height);
        const int margin = width + height;
        const int minXY = -margin;
        const int boxSize = std::max(width, height) + 2 * margin;
        for (int y1 = 0; y1 < height; ++y1)
        {
            for (int x1 = 0; x1 < width; ++x1)
            {
                const std::vector<int> steps = StepsByBreadthFirstSearch(x1, y1, minXY, boxSize);
                for (int y2 = 0; y2 < height; ++y2)
                {
                    for (int x2 = 0; x2 < width; ++x2)
                    {
                        const int expected = steps[static_cast<size_t>((y2 - minXY) * boxSize + (x2 - minXY))];
                        ASSERT_EQ(map.GetDistance(x1, y1, x2, y2), expected)
                            << width << "x" << height << ": (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
                    }
                }
            }
        }
    }
}

// (0, 1) and (1, 0) are neighbours because (1, 0) is the UP_RIGHT tile of odd row 1; DOWN_RIGHT
// from even row 0 reaches (0, 1), not (1, 1), so (0, 0) to (1, 1) takes 2 steps. Each pair is
// checked both ways.
TEST(MapGridTest, DistanceExamplesAndFarTiles)
{
    const Map map(4, 4);
    EXPECT_EQ(map.GetDistance(0, 1, 1, 0), 1);
    EXPECT_EQ(map.GetDistance(1, 0, 0, 1), 1);
    EXPECT_EQ(map.GetDistance(0, 0, 1, 1), 2);
    EXPECT_EQ(map.GetDistance(1, 1, 0, 0), 2);
    EXPECT_EQ(map.GetDistance(2, 2, 2, 2), 0);
    // Tiles named by the other computer may be anywhere: no overflow.
    EXPECT_EQ(map.GetDistance(INT_MIN, 0, INT_MAX, 0), INT_MAX);
    // The gap from INT_MIN to INT_MAX is 2^32 - 1, beyond int, on either axis, so the distance is
    // expected to stop at INT_MAX.
    EXPECT_EQ(map.GetDistance(0, INT_MIN, 0, INT_MAX), INT_MAX);
}

// Columns are compared first, so (2, 5) is not right of (3, 2) whatever the rows; in one column a
// tile on an odd row is right of one on an even row, and of two rows with the same parity neither
// is right of the other.
TEST(MapGridTest, RightOfComparesColumnsThenRowShift)
{
    EXPECT_TRUE(Map::IsRightOf(3, 2, 2, 2));
    EXPECT_FALSE(Map::IsRightOf(2, 5, 3, 2));
    EXPECT_TRUE(Map::IsRightOf(3, 3, 3, 2));
    EXPECT_FALSE(Map::IsRightOf(3, 2, 3, 3));
    EXPECT_FALSE(Map::IsRightOf(3, 3, 3, 5));
    EXPECT_FALSE(Map::IsRightOf(3, 2, 3, 4));
}

TEST(MapTilesTest, NewMapIsGrassWithoutUnitsOrOwners)
{
    const Map map(3, 2);
    EXPECT_EQ(map.GetTileCountX(), 3);
    EXPECT_EQ(map.GetTileCountY(), 2);
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 3; ++x)
        {
            EXPECT_EQ(map.GetTerrainType(x, y), TERRAIN_TYPE_GRASS);
            EXPECT_EQ(map.GetUnitId(x, y), INVALID_UNIT_ID);
            EXPECT_EQ(map.GetOwner(x, y), TEAM_NOBODY);
            EXPECT_EQ(map.GetHealth(x, y), 0);
        }
    }
}

// Terrain, owner and maximum health reads off the board take the nearest edge tile, so (-5, 2)
// reports the axis city at (0, 2) with maximum health 10 and (99, 99) the forest at (3, 3); unit
// id reads there give INVALID_UNIT_ID, even beside a tile holding unit 7.
TEST(MapTilesTest, ReadsOutsideTheBoardClampTerrainButNotUnits)
{
    Map map(4, 4);
    map.SetTerrainType(0, 2, TERRAIN_TYPE_CITY);
    map.SetOwner(0, 2, TEAM_AXIS);
    map.SetUnitId(0, 2, 7);
    map.SetTerrainType(3, 3, TERRAIN_TYPE_FOREST);
    EXPECT_EQ(map.GetTerrainType(-5, 2), TERRAIN_TYPE_CITY);
    EXPECT_EQ(map.GetOwner(-5, 2), TEAM_AXIS);
    EXPECT_EQ(map.GetMaxHealth(-5, 2), 10);
    EXPECT_EQ(map.GetTerrainType(99, 99), TERRAIN_TYPE_FOREST);
    EXPECT_EQ(map.GetUnitId(0, 2), 7);
    EXPECT_EQ(map.GetUnitId(-5, 2), INVALID_UNIT_ID);
    EXPECT_EQ(map.GetUnitId(4, 0), INVALID_UNIT_ID);
    map.ClearUnitId(0, 2);
    EXPECT_EQ(map.GetUnitId(0, 2), INVALID_UNIT_ID);
}

// Back on grass the tile reports owner nobody and health 0. An axis factory at health 4 turned
// into a capital city keeps its owner, but health becomes the capital's maximum of 20 instead of
// carrying over.
TEST(MapTilesTest, TerrainChangeResetsHealthAndOwnership)
{
    Map map(4, 4);
    map.SetTerrainType(1, 1, TERRAIN_TYPE_CITY);
    map.SetOwner(1, 1, TEAM_ALLIES);
    map.SetHealth(1, 1, 3);
    map.SetTerrainType(1, 1, TERRAIN_TYPE_GRASS);
    EXPECT_EQ(map.GetOwner(1, 1), TEAM_NOBODY);
    EXPECT_EQ(map.GetHealth(1, 1), 0);

    map.SetTerrainType(2, 2, TERRAIN_TYPE_FACTORY);
    map.SetOwner(2, 2, TEAM_AXIS);
    map.SetHealth(2, 2, 4);
    map.SetTerrainType(2, 2, TERRAIN_TYPE_CAPITAL_CITY);
    EXPECT_EQ(map.GetHealth(2, 2), 20);
    EXPECT_EQ(map.GetMaxHealth(2, 2), 20);
    EXPECT_EQ(map.GetOwner(2, 2), TEAM_AXIS);
}

TEST(MapTilesTest, UnownableTerrainIsNeverOwned)
{
    // A stored owner on forest (kept from a block) is reported as nobody and
    // comes back once the tile becomes a building.
    const std::string bytes = Words({1, 1, TERRAIN_TYPE_FOREST, -1, TEAM_AXIS, 0});
    // The block reads width 1, height 1, forest, no unit, axis owner, health 0. Saving the same
    // bytes after SetOwner(ALLIES) shows the set changed nothing stored, and the axis owner shows
    // again once the tile is a capital city.
    std::unique_ptr<Map> map = LoadMap(bytes);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->GetOwner(0, 0), TEAM_NOBODY);
    map->SetOwner(0, 0, TEAM_ALLIES);
    EXPECT_EQ(map->GetOwner(0, 0), TEAM_NOBODY);
    EXPECT_EQ(SaveMap(*map), bytes);
    map->SetTerrainType(0, 0, TERRAIN_TYPE_CAPITAL_CITY);
    EXPECT_EQ(map->GetOwner(0, 0), TEAM_AXIS);
}

// Only city, factory, capital city, airport and seaport can be owned and have a maximum health, 20
// for the capital and 10 for the rest; units can be bought only at factories, airports and
// seaports.
TEST(MapTilesTest, BuildingRulesOfEachTerrain)
{
    struct Case
    {
        TerrainType terrain;
        bool canBeOwned, canBuy;
        int maxHealth;
    };
    const Case cases[] = {
        {TERRAIN_TYPE_GRASS, false, false, 0},    {TERRAIN_TYPE_FOREST, false, false, 0},
        {TERRAIN_TYPE_MOUNTAINS, false, false, 0}, {TERRAIN_TYPE_RIVER, false, false, 0},
        {TERRAIN_TYPE_LAKE, false, false, 0},     {TERRAIN_TYPE_ROAD, false, false, 0},
        {TERRAIN_TYPE_CITY, true, false, 10},     {TERRAIN_TYPE_FACTORY, true, true, 10},
        {TERRAIN_TYPE_CAPITAL_CITY, true, false, 20}, {TERRAIN_TYPE_AIRPORT, true, true, 10},
        {TERRAIN_TYPE_SEAPORT, true, true, 10},   {TERRAIN_TYPE_BRIDGE, false, false, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Map::CanBeOwned(c.terrain), c.canBeOwned) << c.terrain;
        EXPECT_EQ(Map::CanBuyUnitAt(c.terrain), c.canBuy) << c.terrain;
        EXPECT_EQ(Map::GetMaxHealth(c.terrain), c.maxHealth) << c.terrain;
    }
}

TEST(MapTilesTest, CountsBuildingsByTerrainAndOwner)
{
    Map map(6, 3);
    const int factoryColumns[] = {0, 1, 2, 3};
    for (int x : factoryColumns)
        map.SetTerrainType(x, 1, TERRAIN_TYPE_FACTORY);
    map.SetOwner(0, 1, TEAM_ALLIES);
    map.SetOwner(1, 1, TEAM_ALLIES);
    map.SetOwner(2, 1, TEAM_ALLIES);
    map.SetOwner(3, 1, TEAM_AXIS);
    map.SetTerrainType(4, 1, TERRAIN_TYPE_CITY);
    map.SetOwner(4, 1, TEAM_AXIS);
    map.SetTerrainType(0, 2, TERRAIN_TYPE_CITY);
    EXPECT_EQ(map.GetBuildingCount(TERRAIN_TYPE_FACTORY, TEAM_ALLIES), 3);
    EXPECT_EQ(map.GetBuildingCount(TERRAIN_TYPE_FACTORY, TEAM_AXIS), 1);
    EXPECT_EQ(map.GetCityCount(TEAM_AXIS), 1);
    EXPECT_EQ(map.GetCityCount(TEAM_ALLIES), 0);
    // The city at (0, 2) never got an owner, so it counts for TEAM_NOBODY; four factories and two
    // cities on the 18 tiles leave 12 grass tiles for the check below.
    EXPECT_EQ(map.GetCityCount(TEAM_NOBODY), 1);
    // Every grass tile counts as nobody's grass.
    EXPECT_EQ(map.GetBuildingCount(TERRAIN_TYPE_GRASS, TEAM_NOBODY), 12);
}

// Unlike terrain reads, which clamp, writes off the board and GetHealth there hit assertions;
// messages match as regular expressions, so "tileX >= 0" is enough for GetHealth.
// TERRAIN_TYPE_COUNT is one past the last valid terrain.
TEST(MapTilesDeathTest, WritesOutsideTheBoardAreProgrammingErrors)
{
    Map map(4, 3);
    EXPECT_DEATH(map.SetUnitId(4, 0, 1), "failed assertion `tileX >= 0 && tileX < mTileCountX'");
    EXPECT_DEATH(map.SetOwner(0, -1, TEAM_AXIS), "failed assertion `tileY >= 0 && tileY < mTileCountY'");
    EXPECT_DEATH(map.GetHealth(-1, 0), "tileX >= 0");
    EXPECT_DEATH(map.SetTerrainType(0, 0, TERRAIN_TYPE_COUNT),
                 "failed assertion `terrainType >= 0 && terrainType < TERRAIN_TYPE_COUNT'");
}

// Two header words and four words per tile give 8 + 2 * 16 = 40 bytes; health 17 is stored as 0x11
// and an empty unit slot as -1, all bits set.
TEST(MapBlockTest, LaysOutSizeThenTilesRowByRowAtExactOffsets)
{
    Map map(2, 1);
    map.SetTerrainType(0, 0, TERRAIN_TYPE_CAPITAL_CITY);
    map.SetOwner(0, 0, TEAM_AXIS);
    map.SetHealth(0, 0, 17);
    map.SetUnitId(0, 0, 5);
    map.SetTerrainType(1, 0, TERRAIN_TYPE_BRIDGE);

    const std::string bytes = SaveMap(map);
    ASSERT_EQ(bytes.size(), 40u);
    const unsigned char expected[40] = {
        0x00, 0x00, 0x00, 0x02, // width
        0x00, 0x00, 0x00, 0x01, // height
        0x00, 0x00, 0x00, 0x08, // (0, 0) terrain: capital city
        0x00, 0x00, 0x00, 0x05, //        unit id
        0x00, 0x00, 0x00, 0x01, //        owner: axis
        0x00, 0x00, 0x00, 0x11, //        building health
        0x00, 0x00, 0x00, 0x0B, // (1, 0) terrain: bridge
        0xFF, 0xFF, 0xFF, 0xFF, //        no unit
        0x00, 0x00, 0x00, 0x02, //        nobody
        0x00, 0x00, 0x00, 0x00, //        no building health
    };
    for (size_t offset = 0; offset < bytes.size(); ++offset)
        EXPECT_EQ(static_cast<unsigned char>(bytes[offset]), expected[offset]) << "offset " << offset;
}

// The record of (x, y) starts at 8 + 16 * (y * 3 + x) and + 4 skips its terrain word to the unit
// id: 44 for (2, 0) and 60 for (0, 1), in a block of 8 + 96 bytes.
TEST(MapBlockTest, TileOrderIsRowMajor)
{
    Map map(3, 2);
    map.SetUnitId(2, 0, 20);
    map.SetUnitId(0, 1, 1);
    const std::string bytes = SaveMap(map);
    ASSERT_EQ(bytes.size(), 8u + 16u * 6u);
    // Tile (2, 0) is the third record, tile (0, 1) the fourth.
    EXPECT_EQ(bytes.substr(8 + 16 * 2 + 4, 4), Words({20}));
    EXPECT_EQ(bytes.substr(8 + 16 * 3 + 4, 4), Words({1}));
}

// Across the 35 tiles the six terrains repeat, owners cycle through the first three Team values,
// every fourth tile gets a unit and the health argument runs 0 to 10, so lakes and roads get
// owners set too; an identical second save shows Load keeps what Save wrote.
TEST(MapBlockTest, RoundTripsByteForByte)
{
    Map map(7, 5);
    const TerrainType terrains[] = {TERRAIN_TYPE_CITY, TERRAIN_TYPE_LAKE, TERRAIN_TYPE_FACTORY,
                                    TERRAIN_TYPE_CAPITAL_CITY, TERRAIN_TYPE_SEAPORT, TERRAIN_TYPE_ROAD};
    int i = 0;
    for (int y = 0; y < 5; ++y)
    {
        for (int x = 0; x < 7; ++x, ++i)
        {
            map.SetTerrainType(x, y, terrains[i % 6]);
            map.SetOwner(x, y, static_cast<Team>(i % 3));
            if (i % 4 == 0)
                map.SetUnitId(x, y, i);
            map.SetHealth(x, y, i % 11);
        }
    }
    const std::string bytes = SaveMap(map);
    std::unique_ptr<Map> loaded = LoadMap(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(SaveMap(*loaded), bytes);
    EXPECT_EQ(loaded->GetTerrainType(3, 2), map.GetTerrainType(3, 2));
    EXPECT_EQ(loaded->GetUnitId(0, 4), map.GetUnitId(0, 4));
    EXPECT_EQ(loaded->GetOwner(6, 4), map.GetOwner(6, 4));
    EXPECT_EQ(loaded->GetHealth(5, 1), map.GetHealth(5, 1));
}

// Both sides at MAX_TILE_COUNT_PER_SIDE must still load; the next test shows one more on either
// side fails.
TEST(MapBlockTest, LargestAcceptedMapLoads)
{
    const Map map(Map::MAX_TILE_COUNT_PER_SIDE, Map::MAX_TILE_COUNT_PER_SIDE);
    std::unique_ptr<Map> loaded = LoadMap(SaveMap(map));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetTileCountX(), Map::MAX_TILE_COUNT_PER_SIDE);
}

TEST(MapBlockTest, DamagedBlocksFailTheLoad)
{
    // A 1 x 1 block whose one tile is changed at one word.
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"width 0", Words({0, 1, 0, -1, 2, 0})},
        {"height 0", Words({1, 0, 0, -1, 2, 0})},
        {"negative width", Words({-3, 1, 0, -1, 2, 0})},
        {"width above the largest map", Words({Map::MAX_TILE_COUNT_PER_SIDE + 1, 1, 0, -1, 2, 0})},
        {"height above the largest map", Words({1, Map::MAX_TILE_COUNT_PER_SIDE + 1, 0, -1, 2, 0})},
        {"huge size", Words({0x7FFFFFFF, 0x7FFFFFFF})},
        {"terrain past the last", Words({1, 1, TERRAIN_TYPE_COUNT, -1, 2, 0})},
        {"negative terrain", Words({1, 1, -1, -1, 2, 0})},
        {"unit id below invalid", Words({1, 1, 0, -2, 2, 0})},
        {"owner past nobody", Words({1, 1, 6, -1, 3, 0})},
        {"negative owner", Words({1, 1, 6, -1, -1, 0})},
        {"building health above 20", Words({1, 1, 8, -1, 0, 21})},
        {"negative building health", Words({1, 1, 6, -1, 0, -1})},
    };
    // Each case takes one word just past its limit: a side of 0 or above MAX_TILE_COUNT_PER_SIDE,
    // terrain outside 0 to TERRAIN_TYPE_COUNT - 1, unit id below -1, owner above 2, health below 0
    // or above 20; "huge size" also has no tile words. The last block, health exactly 20 with unit
    // 3, must load.
    for (const Case& c : cases)
        EXPECT_FALSE(LoadMap(c.bytes)) << c.what;
    EXPECT_TRUE(LoadMap(Words({1, 1, 8, 3, 0, 20})));
}

// The 3 by 2 block is 104 bytes and each prefix from empty to 103 bytes must fail, whether cut in
// the header or mid-tile.
TEST(MapBlockTest, EveryTruncationFailsTheLoad)
{
    Map map(3, 2);
    map.SetTerrainType(1, 1, TERRAIN_TYPE_CITY);
    const std::string bytes = SaveMap(map);
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(LoadMap(bytes.substr(0, length))) << "cut at " << length;
    EXPECT_TRUE(LoadMap(bytes));
}

// After the 24-byte block sits one extra word; Load must stop at byte 24, leaving the stream at
// the start of what follows.
TEST(MapBlockTest, LoadReadsOnlyItsOwnBlock)
{
    const std::string block = Words({1, 1, 0, -1, 2, 0});
    MemoryDataStream stream(block + Words({99}));
    std::unique_ptr<Map> map(Map::Load(stream));
    ASSERT_TRUE(map);
    EXPECT_EQ(stream.GetReadPosition(), block.size());
}
