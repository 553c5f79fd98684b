#include "check_match.h"
#include "check_tables.h"

#include "game/tile_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

// The tiles a unit can move to, and the tiles it could fire at this turn or
// next.

namespace
{
    typedef std::vector<std::pair<int, int>> Tiles;

    const int WIDTH = 10;
    const int HEIGHT = 8;

    Tiles ReachPairs(const TileList& tiles)
    {
        Tiles pairs;
        for (const Tile& tile : tiles)
            pairs.emplace_back(tile.x, tile.y);
        return pairs;
    }

    class ReachTilesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mTables.SetStandard();
            mTables.Install();
        }

        // Every tile of the board, rows from the top, within `range` of the
        // tile, on which a unit may stand, except those listed.
        Tiles OpenTilesWithin(int tileX, int tileY, int range, const Tiles& taken = Tiles()) const
        {
            Tiles tiles;
            for (int y = 0; y < HEIGHT; ++y)
            {
                for (int x = 0; x < WIDTH; ++x)
                {
                    const bool isTaken = std::find(taken.begin(), taken.end(), std::make_pair(x, y)) != taken.end();
                    if (!mGame->GetMap()->IsOffLimits(x, y) && !isTaken &&
                        mGame->GetMap()->GetDistance(tileX, tileY, x, y) <= range)
                        tiles.emplace_back(x, y);
                }
            }
            return tiles;
        }

        // For each origin in turn, every tile of the board at a distance
        // from it within the ranges.
        Tiles TilesInRange(const Tiles& origins, int minRange, int maxRange) const
        {
            Tiles tiles;
            for (const auto& origin : origins)
            {
                for (int y = 0; y < HEIGHT; ++y)
                {
                    for (int x = 0; x < WIDTH; ++x)
                    {
                        const int distance = mGame->GetMap()->GetDistance(origin.first, origin.second, x, y);
                        if (distance >= minRange && distance <= maxRange)
                            tiles.emplace_back(x, y);
                    }
                }
            }
            return tiles;
        }

        Tiles PotentialTargets(UnitId unitId, bool ignoreUnits = false)
        {
            TileList tiles;
            tiles.push_back(Tile(-7, -7));
            mGame->GetListOfTilesThatUnitCanPotentiallyAttack(mGame->GetUnit(unitId), tiles, ignoreUnits);
            return ReachPairs(tiles);
        }

        CheckTables mTables;
        std::unique_ptr<Game> mGame;
    };
}

// --- Moving ------------------------------------------------------------------

TEST_F(ReachTilesTest, AUnitMovesToEveryFreeTileWithinItsRangeWithItsCost)
{
    // Infantry (3) on grass with an own tank beside it, which it may pass
    // but not stop on.
    MatchBuilder match(WIDTH, HEIGHT);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3);
    match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);

    TileList tiles;
    tiles.push_back(Tile(-7, -7));
    std::vector<int> costs(2, -1);
    mGame->GetListOfTilesThatUnitCanMoveTo(mGame->GetUnit(infantry), tiles, &costs);
    const Tiles expected = OpenTilesWithin(4, 3, 3, {{5, 3}});
    EXPECT_EQ(ReachPairs(tiles), expected);
    ASSERT_EQ(costs.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        EXPECT_EQ(costs[index], mGame->GetMap()->GetDistance(4, 3, expected[index].first, expected[index].second))
            << expected[index].first << ", " << expected[index].second;
    }
    EXPECT_TRUE(tiles.Contains(4, 3)) << "staying put costs nothing";
    EXPECT_TRUE(tiles.Contains(7, 3)) << "beyond the tank";

    mGame->GetListOfTilesThatUnitCanMoveTo(mGame->GetUnit(infantry), tiles, nullptr);
    EXPECT_EQ(ReachPairs(tiles), expected) << "without costs";
}

// The battle screen offers the reachable tiles and asks again before it
// gives a move: the check and the list agree on every tile, on the board
// and off it, and a unit that has moved may go nowhere.
TEST_F(ReachTilesTest, AMoveIsAllowedToTheReachableTilesAlone)
{
    MatchBuilder match(WIDTH, HEIGHT);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3);
    match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    TileList reachable;
    mGame->GetListOfTilesThatUnitCanMoveTo(mGame->GetUnit(infantry), reachable, nullptr);
    ASSERT_FALSE(reachable.empty());

    for (bool moved : {false, true})
    {
        mGame->GetUnit(infantry)->SetHasMovedThisTurn(moved);
        for (int y = -2; y < HEIGHT + 2; ++y)
        {
            for (int x = -2; x < WIDTH + 2; ++x)
            {
                EXPECT_EQ(mGame->CanMoveUnit(GameCommand::MoveUnit(infantry, x, y)), !moved && reachable.Contains(x, y))
                    << x << ", " << y << (moved ? " after a move" : "");
            }
        }
        EXPECT_FALSE(mGame->CanMoveUnit(GameCommand::MoveUnit(infantry, INT_MAX, INT_MIN)));
    }
    EXPECT_FALSE(mGame->CanMoveUnit(GameCommand::MoveUnit(INVALID_UNIT_ID, 4, 4)));
}

TEST_F(ReachTilesTest, UnitsThatCannotMoveHaveNowhereToGo)
{
    MatchBuilder match(WIDTH, HEIGHT);
    const UnitId moved = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    const UnitId done = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4);
    const UnitId enemy = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 7, 5);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 6, 2);
    const UnitId rider = match.AddCargo(UNIT_TYPE_INFANTRY, truck);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    mGame->GetUnit(moved)->SetHasMovedThisTurn(true);
    mGame->GetUnit(done)->SetIsDoneTurn(true);

    for (UnitId unitId : {moved, done, enemy, rider})
    {
        TileList tiles;
        tiles.push_back(Tile(1, 1));
        std::vector<int> costs(1, 1);
        mGame->GetListOfTilesThatUnitCanMoveTo(mGame->GetUnit(unitId), tiles, &costs);
        EXPECT_TRUE(tiles.empty()) << unitId;
        EXPECT_TRUE(costs.empty()) << unitId;
    }
}

// --- Potential targets -------------------------------------------------------

TEST_F(ReachTilesTest, ARangedUnitFiresOnlyFromWhereItStands)
{
    // Artillery fires 2 .. 3 and moves 2; moving plays no part.
    MatchBuilder match(WIDTH, HEIGHT);
    const UnitId artillery = match.AddUnit(UNIT_TYPE_ARTILLERY, TEAM_ALLIES, 4, 3);
    const UnitId enemyArtillery = match.AddUnit(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 5, 5);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    mGame->GetUnit(artillery)->SetHasMovedThisTurn(true);

    EXPECT_EQ(PotentialTargets(artillery), TilesInRange({{4, 3}}, 2, 3));
    EXPECT_EQ(PotentialTargets(enemyArtillery), TilesInRange({{5, 5}}, 2, 3)) << "the other team's units too";
}

TEST_F(ReachTilesTest, AShortRangedUnitFiresFromEveryTileItCanReach)
{
    // Infantry moves 3 and fires 1; tiles are listed once per origin.
    MatchBuilder match(WIDTH, HEIGHT);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    mGame->GetUnit(infantry)->SetIsDoneTurn(true);

    const Tiles targets = PotentialTargets(infantry);
    EXPECT_EQ(targets, TilesInRange(OpenTilesWithin(4, 3, 3), 1, 1));
    EXPECT_GT(std::count(targets.begin(), targets.end(), std::make_pair(4, 3)), 1);
}

TEST_F(ReachTilesTest, TheReachBehindAUnitIsCountedOnlyWhenUnitsAreIgnored)
{
    // Infantry with one point of movement and an own tank to its right: the
    // tank's tile is an origin only when units are ignored, and (6, 3) is
    // next to no other origin.
    MatchBuilder match(WIDTH, HEIGHT);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3);
    match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    mGame->GetUnit(infantry)->SetMovementRangeOverride(1);

    const Tiles blocked = PotentialTargets(infantry, false);
    EXPECT_EQ(blocked, TilesInRange(OpenTilesWithin(4, 3, 1, {{5, 3}}), 1, 1));
    EXPECT_EQ(std::count(blocked.begin(), blocked.end(), std::make_pair(6, 3)), 0);

    const Tiles ignoring = PotentialTargets(infantry, true);
    EXPECT_EQ(ignoring, TilesInRange(OpenTilesWithin(4, 3, 1), 1, 1));
    EXPECT_EQ(std::count(ignoring.begin(), ignoring.end(), std::make_pair(6, 3)), 1);
}

TEST_F(ReachTilesTest, AMachineGunThreatensItsConeAlone)
{
    MatchBuilder match(WIDTH, HEIGHT);
    const UnitId gun = match.AddUnit(UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 4, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    EXPECT_EQ(PotentialTargets(gun), (Tiles{{4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}));
}

TEST_F(ReachTilesTest, AUnitWithoutGunsThreatensNothing)
{
    MatchBuilder match(WIDTH, HEIGHT);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, 3);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    EXPECT_TRUE(PotentialTargets(truck).empty());
}
