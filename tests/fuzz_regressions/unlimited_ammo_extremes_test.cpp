// A gun without an ammunition limit still counts its shots down, so saved
// units carry negative counts. A damaged start whose tank held the smallest
// count an int can hold overflowed when the tank fired; such a count is now
// refused, and the count stops at the bottom of its range, where the battle
// goes on as ever.
#include "game/game.h"
#include "game/match_bounds.h"
#include "game/unit.h"
#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/shipped_content.h"

#include <gtest/gtest.h>


namespace
{
    ::testing::Environment* const shippedTables =
        ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());
}

TEST(UnlimitedAmmoExtremesTest, ATankAtTheSmallestCountStillFires)
{
    const struct
    {
        int loaded;
        int afterShot;
    } cases[] = {
        {MatchBounds::MIN_AMMO_COUNT, MatchBounds::MIN_AMMO_COUNT},
        {MatchBounds::MIN_AMMO_COUNT + 1, MatchBounds::MIN_AMMO_COUNT},
        {0, -1},
    };
    for (const auto& c : cases)
    {
        MatchBuilder board(8, 6);
        const UnitId attackerId = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 2);
        const UnitId defenderId = board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 3, 2);
        board.GetUnit(attackerId).SetAmmoGun1(c.loaded);
        std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
        ASSERT_TRUE(game);
        GameEventLog log(*game);
        Settle(*game, log);
        ASSERT_EQ(game->GetUnit(attackerId)->GetAmmoGun1(), c.loaded);

        Apply(*game, log, GameCommand::Attack(attackerId, defenderId));
        // The tank's own gun fires at a tank, and the shot is taken.
        ASSERT_TRUE(game->GetUnit(attackerId));
        EXPECT_TRUE(game->GetUnit(attackerId)->IsDoneTurn()) << c.loaded;
        EXPECT_EQ(game->GetUnit(attackerId)->GetAmmoGun1(), c.afterShot) << c.loaded;
    }
}
