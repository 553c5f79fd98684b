/*
 * Tests UnitCounter, which is built from a game and one team and keeps a count for each unit type
 * plus a total. It checks that transports count but their cargo does not, that a team without
 * units counts zero for every type, and that the counts are fixed when the counter is constructed.
 */
#include "ai/unit_counter.h"
#include "game/game.h"
#include "support/match_builder.h"

#include <gtest/gtest.h>

namespace
{
    TEST(UnitCounter, CountsTransportsButNotTheirCargo)
    {
        MatchBuilder board(9, 9);
        // The ship's tile is set to lake before the ship is placed on it.
        board.SetTerrain(2, 2, TERRAIN_TYPE_LAKE);
        const UnitId ship = board.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 2, 2);
        board.AddCargo(UNIT_TYPE_INFANTRY, ship);
        board.AddCargo(UNIT_TYPE_INFANTRY, ship);
        board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 5);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 6);
        std::unique_ptr<Game> game = board.StartVersus(false);
        ASSERT_TRUE(game);

        const UnitCounter allies(*game, TEAM_ALLIES);
        EXPECT_EQ(allies.GetCount(UNIT_TYPE_TRANSPORT_SHIP), 1);
        EXPECT_EQ(allies.GetCount(UNIT_TYPE_TANK), 1);
        // Both infantry units are cargo, so the allies count 0 infantry and a total of 2: the ship
        // and the tank.
        EXPECT_EQ(allies.GetCount(UNIT_TYPE_INFANTRY), 0);
        EXPECT_EQ(allies.GetTotal(), 2);

        const UnitCounter axis(*game, TEAM_AXIS);
        EXPECT_EQ(axis.GetCount(UNIT_TYPE_INFANTRY), 1);
        EXPECT_EQ(axis.GetCount(UNIT_TYPE_TANK), 0);
        EXPECT_EQ(axis.GetTotal(), 1);
    }

    TEST(UnitCounter, ATeamWithoutUnitsCountsNothing)
    {
        MatchBuilder board(9, 9);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 5);
        std::unique_ptr<Game> game = board.StartVersus(false);
        ASSERT_TRUE(game);

        const UnitCounter axis(*game, TEAM_AXIS);
        // Every type index below UNIT_TYPE_COUNT is checked, and the failing index is printed.
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
            EXPECT_EQ(axis.GetCount(static_cast<UnitType>(type)), 0) << type;
        EXPECT_EQ(axis.GetTotal(), 0);
    }

    TEST(UnitCounter, IsASnapshot)
    {
        MatchBuilder board(9, 9);
        board.AddUnit(UNIT_TYPE_SNIPER, TEAM_AXIS, 5, 5);
        board.AddUnit(UNIT_TYPE_SNIPER, TEAM_AXIS, 6, 5);
        std::unique_ptr<Game> game = board.StartVersus(false);
        ASSERT_TRUE(game);
        const UnitCounter before(*game, TEAM_AXIS);

        // Carried away: the counter made before still has it.
        game->GetUnitByIndex(1)->SetIsInTransport(true);
        const UnitCounter after(*game, TEAM_AXIS);

        EXPECT_EQ(before.GetCount(UNIT_TYPE_SNIPER), 2);
        EXPECT_EQ(before.GetTotal(), 2);
        EXPECT_EQ(after.GetCount(UNIT_TYPE_SNIPER), 1);
        EXPECT_EQ(after.GetTotal(), 1);
    }
}
