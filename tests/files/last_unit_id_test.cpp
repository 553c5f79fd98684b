#include "file_helpers.h"
#include "laid_out.h"

#include "game/match_bounds.h"
#include "game/unit.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

// Every unit made takes the next id and ids are never reused, so a match
// runs out of them at last. A save against the computer, loaded in the
// computer's turn with money and a free factory: the computer buys while
// ids are left and then ends its turn; a counter beyond what a match can
// reach is refused with the file. A counter at its end once kept the
// computer buying nothing for ever.

namespace
{
    // The computer's turn of this board takes a few dozen updates; far more
    // means it does not end.
    const int MOST_UPDATES = 5000;

    // The axis's factory of the fixture.
    const int FACTORY_X = 3;
    const int FACTORY_Y = 2;

    struct CounterCase
    {
        const char* mName;
        int mNextUnitId;
        bool mLoads;
        // Units the computer buys in its turn.
        int mBought;
    };

    void PrintTo(const CounterCase& c, std::ostream* stream)
    {
        *stream << c.mName;
    }

    class LastUnitIdTest : public ::testing::TestWithParam<CounterCase>
    {
    };

    int CountUnits(const Game& game, Team team)
    {
        int count = 0;
        for (int index = 0; index < game.GetUnitCount(); ++index)
            count += game.GetUnitByIndex(index)->GetTeam() == team ? 1 : 0;
        return count;
    }
}

TEST_P(LastUnitIdTest, TheComputerBuysWhileIdsAreLeftAndEndsItsTurn)
{
    const CounterCase& c = GetParam();
    ScratchWorkingFolder folder("files-last-unit-id");
    // The person plays the allies; the axis, whose turn the save is in, is
    // the computer.
    LaidMatch match = FixtureVersusMatch(Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
    match.mNextUnitId = c.mNextUnitId;
    TestPaths::WriteWholeFile("last.sav", VersusSaveBytes(match));
    LoadedSave loaded = LoadSave("last.sav");
    EXPECT_EQ(static_cast<bool>(loaded.mGame), c.mLoads);
    if (!loaded.mGame)
        return;
    Game& game = *loaded.mGame;
    ASSERT_EQ(game.GetCurrentTeam(), TEAM_AXIS);
    const int money = game.GetTeamMoney(TEAM_AXIS);
    const int units = CountUnits(game, TEAM_AXIS);

    int updates = 0;
    while (updates < MOST_UPDATES && game.GetCurrentTeam() == TEAM_AXIS)
    {
        game.Update(true);
        ++updates;
    }
    ASSERT_EQ(game.GetCurrentTeam(), TEAM_ALLIES) << "the computer's turn did not end in " << MOST_UPDATES
                                                  << " updates";
    EXPECT_EQ(CountUnits(game, TEAM_AXIS), units + c.mBought);
    const Unit* bought = game.GetUnit(FACTORY_X, FACTORY_Y);
    if (c.mBought > 0)
    {
        ASSERT_NE(bought, nullptr);
        EXPECT_EQ(bought->GetUnitId(), MatchBounds::MAX_NEXT_UNIT_ID - 1);
        EXPECT_EQ(game.GetTeamMoney(TEAM_AXIS), money - Unit::GetCost(bought->GetUnitType()));
    }
    else
    {
        EXPECT_EQ(bought, nullptr);
        EXPECT_EQ(game.GetTeamMoney(TEAM_AXIS), money);
    }

    // The match, its ids used up, is saved in the person's turn and loads
    // again.
    for (int update = 0; update < MOST_UPDATES && !game.CanSave(); ++update)
        game.Update(true);
    ASSERT_TRUE(game.CanSave());
    ASSERT_TRUE(game.OverwriteSaveGame("again.sav", "Again"));
    LoadedSave again = LoadSave("again.sav");
    ASSERT_TRUE(again.mGame);
    EXPECT_EQ(again.mGame->GetUnitCount(), game.GetUnitCount());
}

INSTANTIATE_TEST_SUITE_P(
    Counters, LastUnitIdTest,
    ::testing::Values(CounterCase{"OneIdLeft", MatchBounds::MAX_NEXT_UNIT_ID - 1, true, 1},
                      CounterCase{"NoIdLeft", MatchBounds::MAX_NEXT_UNIT_ID, true, 0},
                      CounterCase{"BeyondTheLastId", MatchBounds::MAX_NEXT_UNIT_ID + 1, false, 0},
                      CounterCase{"AtTheLargestInt", INT_MAX, false, 0}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.mName; });
