#include "ai_board.h"

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <string>

// The computer in a match it has all but won must finish it within a few
// turns, not leave the loser's last unit standing.

namespace
{
    // The allies' turns given to finish the match.
    const int TURNS_TO_FINISH = 3;

    // The match played until it is over or the allies have had their
    // turns; the central army's player only ends its turns.
    void PlayUntilOverOrTurn(Game& game, int lastTurn)
    {
        for (int frame = 0; frame < 200000; ++frame)
        {
            if (game.GetCurrentState() == Game::STATE_MISSION_OVER || game.GetCurrentTurnNumber() > lastTurn)
                return;
            if (game.GetCurrentTeam() == TEAM_AXIS && game.GetCurrentState() == Game::STATE_TURN_IN_PROGRESS &&
                game.GetOutgoingEventQueue()->IsEmpty())
                game.AddCommand(GameCommand::EndTurn());
            game.Update(true);
        }
        FAIL() << "the match hung in turn " << game.GetCurrentTurnNumber();
    }

    std::string DrawUnits(const Game& game)
    {
        const Map* map = game.GetMap();
        return DrawBoard(map->GetTileCountX(), map->GetTileCountY(), [&](int tileX, int tileY) {
            const Unit* unit = game.GetUnit(map->GetUnitId(tileX, tileY));
            if (!unit)
                return '.';
            if (unit->GetTeam() == TEAM_AXIS)
                return 'X';
            return unit->GetUnitType() == UNIT_TYPE_ANTI_AIR ? 'a' : 'o';
        });
    }

    // The central army's last unit, a bomber out of bombs, holds its capital
    // (no infantry can take it while it stands there) and stays there. Allied units that
    // cannot hit a bomber fill the tiles around it, two rows deep, as the
    // pull of the enemy draws them; the allies' anti-air stands three tiles
    // off. The units that cannot hit the bomber must make room for the
    // anti-air, which then shoots it down.
    TEST(EndgameTest, ALoneBomberOnItsCapitalIsShotDownWithinAFewTurns)
    {
        AiBoard board(16, 12);
        board.SetPlayerType(TEAM_ALLIES, Player::TYPE_CPU);
        const int capitalX = 7;
        const int capitalY = 5;
        board.SetTerrain(capitalX, capitalY, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
        const UnitId bomber = board.Add(UNIT_TYPE_BOMBER, TEAM_AXIS, capitalX, capitalY);
        board.GetUnit(bomber).SetAmmoGun1(0);

        const UnitType crowd[] = {UNIT_TYPE_INFANTRY, UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, UNIT_TYPE_BOMBER};
        int placed = 0;
        const Map& map = board.GetMap();
        for (int tileY = 0; tileY < map.GetTileCountY(); ++tileY)
        {
            for (int tileX = 0; tileX < map.GetTileCountX(); ++tileX)
            {
                const int distance = map.GetDistance(capitalX, capitalY, tileX, tileY);
                if (!map.IsOffLimits(tileX, tileY) && distance >= 1 && distance <= 2)
                    board.Add(crowd[placed++ % (sizeof(crowd) / sizeof(crowd[0]))], TEAM_ALLIES, tileX, tileY);
            }
        }
        const UnitId antiAir = board.Add(UNIT_TYPE_ANTI_AIR, TEAM_ALLIES, capitalX + 3, capitalY);
        ASSERT_EQ(map.GetDistance(capitalX, capitalY, capitalX + 3, capitalY), 3);

        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        SeedRandom(1);
        const std::string before = DrawUnits(*game);
        PlayUntilOverOrTurn(*game, TURNS_TO_FINISH);

        EXPECT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER)
            << "before:" << before << "\nafter turn " << TURNS_TO_FINISH << ":" << DrawUnits(*game);
        EXPECT_EQ(game->GetUnit(bomber), nullptr) << "the bomber still stands";
        EXPECT_NE(game->GetUnit(antiAir), nullptr);
    }
}
