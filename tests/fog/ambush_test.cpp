/*
 * Tests Game::CheckForAmbush, which receives a unit and a planned path, returns the part of the
 * path the unit actually walks, and reports through a flag whether it was ambushed. Each
 * parameterized case builds an 11 x 4 board with MatchBuilder, places the mover and other units,
 * starts a versus match with or without fog, plans a path straight to the right, and checks that
 * the walked path is a prefix of the plan with the expected length. A further test follows a path
 * that changes direction.
 */
#include "game/game.h"
#include "game/path.h"
#include "support/match_builder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
    struct PlacedUnit
    {
        UnitType mType;
        Team mTeam;
        int mX;
        int mY;
    };

    // A board of two playable rows, (0..9, 1) and (1..10, 2). The allied
    // mover plans a path straight right along its row; an infantry unit on
    // grass sees two tiles, so from (1, 1) it sees up to (3, 1).
    struct AmbushCase
    {
        const char* mName;
        bool mFogOfWar;
        PlacedUnit mMover;
        std::vector<PlacedUnit> mOthers;
        // Counts the Extend calls; the path itself has one more entry, because the start is entry
        // 0.
        int mPlannedSteps;
        int mWalkedSteps;
        bool mAmbushed;
    };

    const PlacedUnit INFANTRY_MOVER = {UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1};

    // Example: the mover at (1, 1) plans 6 steps toward (7, 1) while a hidden truck stands at (5,
    // 1); it walks 3 steps and stops at (4, 1), the tile before the truck. With the truck on the
    // destination (4, 1), 3 steps are planned and 2 are walked.
    const AmbushCase AMBUSH_CASES[] = {
        {"AClearPathIsWalkedWhole", true, INFANTRY_MOVER, {}, 5, 5, false},
        {"PassingAFriendIsNoAmbush", true, INFANTRY_MOVER, {{UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 3, 1}}, 4, 4, false},
        {"AHiddenEnemyInTheWayStopsTheMoveBeforeIt", true, INFANTRY_MOVER, {{UNIT_TYPE_TRUCK, TEAM_AXIS, 5, 1}}, 6, 3,
         true},
        {"AHiddenEnemyOnTheDestinationStopsTheMoveBeforeIt", true, INFANTRY_MOVER,
         {{UNIT_TYPE_TRUCK, TEAM_AXIS, 4, 1}}, 3, 2, true},
        // (5, 2) holds (4, 1) and (5, 1) in its zone.
        {"AHiddenZoneOfControlStopsTheMoveInIt", true, INFANTRY_MOVER, {{UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 2}}, 6, 3,
         true},
        {"AHiddenZoneOfControlAtTheDestinationIsNoAmbush", true, INFANTRY_MOVER,
         {{UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 2}}, 3, 3, false},
        {"AZoneOfControlInSightIsNoAmbush", false, INFANTRY_MOVER, {{UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 2}}, 6, 6, false},
        {"AHiddenZoneWithoutHoldOnTheMoverIsNoAmbush", true, INFANTRY_MOVER, {{UNIT_TYPE_FIGHTER, TEAM_AXIS, 5, 2}}, 6,
         6, false},
        // A machine gun watches only down the board, so the enemy above it
        // is hidden and holds it where it stands.
        {"AStartNextToAHiddenZoneOfControlGoesNowhere", true, {UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 2, 2},
         {{UNIT_TYPE_INFANTRY, TEAM_AXIS, 2, 1}}, 2, 0, true},
        // The machine guns in the way see nothing of the row they stand on.
        {"TheMoveStopsShortOfTheFriendItPassed", true, INFANTRY_MOVER,
         {{UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 3, 1}, {UNIT_TYPE_TRUCK, TEAM_AXIS, 4, 1}}, 4, 1, true},
        {"TheMoveStopsAtTheStartWhenEveryTileWalkedIsTaken", true, INFANTRY_MOVER,
         {{UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 2, 1},
          {UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 3, 1},
          {UNIT_TYPE_TRUCK, TEAM_AXIS, 4, 1}},
         4, 0, true},
    };

    void PrintTo(const AmbushCase& testCase, std::ostream* out)
    {
        *out << testCase.mName;
    }

    class Ambush : public ::testing::TestWithParam<AmbushCase>
    {
    };

    TEST_P(Ambush, CutsThePlannedPath)
    {
        const AmbushCase& ambushCase = GetParam();
        MatchBuilder board(11, 4);
        const PlacedUnit& mover = ambushCase.mMover;
        const UnitId moverId = board.AddUnit(mover.mType, mover.mTeam, mover.mX, mover.mY);
        for (const PlacedUnit& other : ambushCase.mOthers)
            board.AddUnit(other.mType, other.mTeam, other.mX, other.mY);
        std::unique_ptr<Game> game = board.StartVersus(ambushCase.mFogOfWar);
        ASSERT_TRUE(game);

        Path planned(mover.mX, mover.mY);
        for (int step = 0; step < ambushCase.mPlannedSteps; ++step)
            planned.Extend(DIRECTION_RIGHT);
        // Starts at the opposite of the expected result, so the test fails if CheckForAmbush never
        // sets the flag.
        bool ambushed = !ambushCase.mAmbushed;
        const Path walked = game->CheckForAmbush(game->GetUnit(moverId), planned, ambushed);

        EXPECT_EQ(ambushed, ambushCase.mAmbushed);
        // The + 1 accounts for the start entry.
        ASSERT_EQ(walked.GetPathLength(), ambushCase.mWalkedSteps + 1);
        EXPECT_EQ(walked.GetStartX(), mover.mX);
        EXPECT_EQ(walked.GetStartZ(), mover.mY);
        // From entry 1 on, each walked entry must equal the planned one and still point right, so
        // the walk only shortens the plan and never reroutes it.
        for (int entry = 1; entry < walked.GetPathLength(); ++entry)
        {
            EXPECT_EQ(walked.GetX(entry), planned.GetX(entry));
            EXPECT_EQ(walked.GetZ(entry), planned.GetZ(entry));
            EXPECT_EQ(walked.GetDirection(entry), DIRECTION_RIGHT);
        }
    }

    INSTANTIATE_TEST_SUITE_P(Cases, Ambush, ::testing::ValuesIn(AMBUSH_CASES),
                             [](const ::testing::TestParamInfo<AmbushCase>& info) { return info.param.mName; });

    TEST(Ambush, FollowsTheTurnsOfThePath)
    {
        // Down-right from (1, 1) to (2, 2), right to (3, 2), up-right to
        // (3, 1): the enemy on (4, 1) is next to (3, 2) and hidden.
        MatchBuilder board(11, 4);
        // The axis infantry is placed at (4, 2).
        const UnitId moverId = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 2);
        std::unique_ptr<Game> game = board.StartVersus(true);
        ASSERT_TRUE(game);
        // Precondition: the enemy must be hidden from the allies, or the walk would not count as
        // an ambush.
        ASSERT_TRUE(game->IsInFogOfWar(4, 2, TEAM_ALLIES));

        Path planned(1, 1);
        planned.Extend(DIRECTION_DOWN_RIGHT);
        planned.Extend(DIRECTION_RIGHT);
        planned.Extend(DIRECTION_UP_RIGHT);
        bool ambushed = false;
        const Path walked = game->CheckForAmbush(game->GetUnit(moverId), planned, ambushed);

        EXPECT_TRUE(ambushed);
        // Three entries means two steps: the walk ends at (3, 2) and drops the last, up-right step
        // of the plan.
        ASSERT_EQ(walked.GetPathLength(), 3);
        EXPECT_EQ(walked.GetEndX(), 3);
        EXPECT_EQ(walked.GetEndZ(), 2);
        EXPECT_EQ(walked.GetDirection(1), DIRECTION_DOWN_RIGHT);
        EXPECT_EQ(walked.GetDirection(2), DIRECTION_RIGHT);
    }
}
