/*
 * Table-driven tests check when a tile lies in an enemy zone of control and when moving onto it
 * counts as an ambush. Each case builds a fresh 9 x 9 board with MatchBuilder and starts a versus
 * game, with or without fog. It then asks Game::ZocTest and Game::CheckForZocAmbush about tile (4,
 * 4) for the far-off mover. Further tests place the holder on each neighbour, fill the tile with
 * another unit, or ask about the mover's own tile.
 */
#include "game/game.h"
#include "game/map.h"
#include "support/match_builder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
    // On a 9 x 9 grass board an infantry unit of the mover's team stands far
    // off at (1, 1); the question is about tile (4, 4), whose right-hand
    // neighbour (5, 4) holds the other unit. A spotter of the allies at
    // (5, 6) sees (5, 4) when wanted.
    struct ZocCase
    {
        const char* mName;
        Team mMoverTeam;
        UnitType mOtherType;
        Team mOtherTeam;
        // 5 makes the other unit the neighbour of (4, 4); 6 puts it two tiles off.
        int mOtherX;
        // mFogOfWar starts the game with fog, mSpotted adds the allied spotter, and mRespectFog is
        // passed as ZocTest's last argument.
        bool mFogOfWar;
        bool mSpotted;
        bool mRespectFog;
        bool mZoc;        // ZocTest
        bool mZocAmbush;  // CheckForZocAmbush
    };

    // Each row gives the ZocCase fields in declaration order; the names also become test names, so
    // they must stay unique identifiers.
    const ZocCase ZOC_CASES[] = {
        {"EnemyInfantryHoldsInfantry", TEAM_ALLIES, UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, false, false, true, true, false},
        {"FriendsHoldNobody", TEAM_ALLIES, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, false, false, true, false, false},
        {"AnEnemyWithoutGunsHoldsNobody", TEAM_ALLIES, UNIT_TYPE_TRUCK, TEAM_AXIS, 5, true, false, true, false, false},
        {"AirDoesNotHoldGround", TEAM_ALLIES, UNIT_TYPE_FIGHTER, TEAM_AXIS, 5, false, false, true, false, false},
        {"ArtilleryCannotFireAtANeighbour", TEAM_ALLIES, UNIT_TYPE_ARTILLERY, TEAM_AXIS, 5, false, false, true, false,
         false},
        {"AnEnemyTwoTilesAwayHoldsNothingHere", TEAM_ALLIES, UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, true, false, true, false,
         false},
        {"AHiddenEnemyIsPassedOver", TEAM_ALLIES, UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, true, false, true, false, true},
        {"AHiddenEnemyCountsWhenFogIsNotRespected", TEAM_ALLIES, UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, true, false, false,
         true, true},
        {"ASpottedEnemyHoldsAndAmbushesNobody", TEAM_ALLIES, UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, true, true, true, true,
         false},
        // The zone counts for what the current team (the allies) sees; the
        // ambush for what the mover's own team sees.
        {"TheCurrentTeamsSightDecidesTheZone", TEAM_AXIS, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, true, false, true, true,
         true},
    };

    // gtest calls this to print a parameter in failure messages, so a failing case shows its name
    // instead of raw bytes.
    void PrintTo(const ZocCase& testCase, std::ostream* out)
    {
        *out << testCase.mName;
    }

    class ZoneOfControl : public ::testing::TestWithParam<ZocCase>
    {
    };

    TEST_P(ZoneOfControl, OfTheTileNextToTheOtherUnit)
    {
        const ZocCase& zocCase = GetParam();
        MatchBuilder board(9, 9);
        const UnitId mover = board.AddUnit(UNIT_TYPE_INFANTRY, zocCase.mMoverTeam, 1, 1);
        board.AddUnit(zocCase.mOtherType, zocCase.mOtherTeam, zocCase.mOtherX, 4);
        if (zocCase.mSpotted)
            board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 6);
        std::unique_ptr<Game> game = board.StartVersus(zocCase.mFogOfWar);
        ASSERT_TRUE(game);
        // The zone follows the current team's sight, so the last case relies on the allies moving
        // first.
        ASSERT_EQ(game->GetCurrentTeam(), TEAM_ALLIES);
        const Unit* unit = game->GetUnit(mover);

        EXPECT_EQ(game->ZocTest(unit, 4, 4, zocCase.mRespectFog), zocCase.mZoc);
        EXPECT_EQ(game->CheckForZocAmbush(unit, 4, 4), zocCase.mZocAmbush);
    }

    INSTANTIATE_TEST_SUITE_P(Cases, ZoneOfControl, ::testing::ValuesIn(ZOC_CASES),
                             [](const ::testing::TestParamInfo<ZocCase>& info) { return info.param.mName; });

    TEST(ZoneOfControl, ReachesTheTileFromEveryNeighbour)
    {
        // Around a tile of an even row and one of an odd row.
        for (int centreY : {4, 5})
        {
            for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
            {
                int x = 0;
                int y = 0;
                // GetNextTile writes the neighbour of (4, centreY) in that direction into x and y,
                // where the enemy is placed.
                Map::GetNextTile(4, centreY, static_cast<Direction>(direction), x, y);
                MatchBuilder board(9, 9);
                const UnitId mover = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
                board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, x, y);
                // Without fog the enemy counts wherever it stands.
                std::unique_ptr<Game> game = board.StartVersus(false);
                ASSERT_TRUE(game);
                const Unit* unit = game->GetUnit(mover);

                EXPECT_TRUE(game->ZocTest(unit, 4, centreY, true)) << "direction " << direction << " row " << centreY;
                // (1, 3) is next to no enemy, so the same board must give it no zone.
                EXPECT_FALSE(game->ZocTest(unit, 1, 3, true));
            }
        }
    }

    TEST(ZoneOfControl, NoAmbushOnATileThatAnotherUnitHolds)
    {
        MatchBuilder board(9, 9);
        const UnitId mover = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
        // The allied gun already takes (4, 4); without it the hidden enemy beside the tile would
        // make an ambush, as in AHiddenEnemyIsPassedOver.
        board.AddUnit(UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 4, 4);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 4);
        std::unique_ptr<Game> game = board.StartVersus(true);
        ASSERT_TRUE(game);
        ASSERT_TRUE(game->IsInFogOfWar(5, 4, TEAM_ALLIES));

        EXPECT_FALSE(game->CheckForZocAmbush(game->GetUnit(mover), 4, 4));
    }

    TEST(ZoneOfControl, AmbushOnTheMoversOwnTile)
    {
        // A machine gun watches only down the board; the enemy above it is
        // hidden.
        MatchBuilder board(9, 9);
        const UnitId gun = board.AddUnit(UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 4, 4);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 3);
        std::unique_ptr<Game> game = board.StartVersus(true);
        ASSERT_TRUE(game);
        ASSERT_TRUE(game->IsInFogOfWar(4, 3, TEAM_ALLIES));

        // On its own tile the gun meets the hidden enemy as an ambush, while ZocTest with fog
        // respected ignores that enemy.
        EXPECT_TRUE(game->CheckForZocAmbush(game->GetUnit(gun), 4, 4));
        EXPECT_FALSE(game->ZocTest(game->GetUnit(gun), 4, 4, true));
    }
}
