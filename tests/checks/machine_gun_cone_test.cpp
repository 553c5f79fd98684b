#include "check_match.h"
#include "check_tables.h"

#include "game/tile_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// The machine gun's firing cone: r + 1 tiles in the r-th row below the gun,
// for r up to its longest range, clipped to the board.

namespace
{
    typedef std::vector<std::pair<int, int>> Tiles;

    Tiles ToPairs(const TileList& tiles)
    {
        Tiles pairs;
        for (const Tile& tile : tiles)
            pairs.emplace_back(tile.x, tile.y);
        return pairs;
    }

    class MachineGunConeTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mTables.SetStandard();
            mTables.Install();
        }

        // The cone of a machine gun of the given team alone on a 10 x 8
        // board.
        Tiles Cone(int tileX, int tileY, Team team = TEAM_ALLIES)
        {
            MatchBuilder match(10, 8);
            const UnitId gun = match.AddUnit(UNIT_TYPE_MACHINE_GUN, team, tileX, tileY);
            mGame = StartCheckMatch(match);
            if (!mGame)
                return Tiles();
            TileList tiles;
            mGame->GetListOfTilesThatMachineGunCanPotentiallyAttack(mGame->GetUnit(gun), tiles);
            return ToPairs(tiles);
        }

        CheckTables mTables;
        std::unique_ptr<Game> mGame;
    };
}

TEST_F(MachineGunConeTest, TheConeOpensDownTheBoardFromEvenAndOddRows)
{
    const struct
    {
        int tileX;
        int tileY;
        Tiles cone;
    } CASES[] = {
        {4, 2, {{3, 3}, {4, 3}, {3, 4}, {4, 4}, {5, 4}}},
        {4, 3, {{4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}},
    };
    for (const auto& testCase : CASES)
    {
        const Tiles cone = Cone(testCase.tileX, testCase.tileY);
        EXPECT_EQ(cone, testCase.cone) << testCase.tileX << ", " << testCase.tileY;
        // Row r of the cone is every tile of that row at distance r.
        for (const auto& tile : cone)
        {
            EXPECT_EQ(mGame->GetMap()->GetDistance(testCase.tileX, testCase.tileY, tile.first, tile.second),
                      tile.second - testCase.tileY);
        }
    }
}

TEST_F(MachineGunConeTest, TheConeReachesAsFarAsTheLongestRange)
{
    mTables.Set(GameTables::STAT1_GUN1_MAX_RANGE, UNIT_TYPE_MACHINE_GUN, 3);
    mTables.Install();
    const Tiles cone = Cone(4, 1);
    ASSERT_EQ(cone.size(), 2u + 3u + 4u);
    EXPECT_EQ(Tiles(cone.begin() + 5, cone.end()), (Tiles{{3, 4}, {4, 4}, {5, 4}, {6, 4}}));
}

TEST_F(MachineGunConeTest, TilesOffTheBoardAreLeftOutAndTilesOffLimitsKept)
{
    // From the second-last playable row the far row of the cone lies below
    // the board; row 7 is off limits but still on the board.
    EXPECT_EQ(Cone(4, 6), (Tiles{{3, 7}, {4, 7}}));
    // At the left edge the far row starts one column left of the board.
    EXPECT_EQ(Cone(0, 3), (Tiles{{0, 4}, {1, 4}, {0, 5}, {1, 5}}));
    // At the right edge the cone runs off the board on the right.
    EXPECT_EQ(Cone(9, 2), (Tiles{{8, 3}, {9, 3}, {8, 4}, {9, 4}}));
}

TEST_F(MachineGunConeTest, TheConeDoesNotDependOnTheTeam)
{
    EXPECT_EQ(Cone(4, 2, TEAM_AXIS), Cone(4, 2, TEAM_ALLIES));
}

TEST_F(MachineGunConeTest, TheConeIsAppendedToWhatTheListHolds)
{
    MatchBuilder match(10, 8);
    const UnitId gun = match.AddUnit(UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 4, 2);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    TileList tiles;
    tiles.push_back(Tile(7, 7));
    mGame->GetListOfTilesThatMachineGunCanPotentiallyAttack(mGame->GetUnit(gun), tiles);
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles.front().x, 7);
    EXPECT_TRUE(tiles.Contains(5, 4));
}

TEST_F(MachineGunConeTest, AskingForTheConeOfAnotherTypeIsAProgrammingError)
{
    MatchBuilder match(10, 8);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 2);
    mGame = StartCheckMatch(match);
    ASSERT_TRUE(mGame);
    TileList tiles;
    EXPECT_DEATH(mGame->GetListOfTilesThatMachineGunCanPotentiallyAttack(mGame->GetUnit(infantry), tiles),
                 "failed assertion `unit->GetUnitType\\(\\) == UNIT_TYPE_MACHINE_GUN'");
}
