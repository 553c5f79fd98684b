#include "ai_board.h"

#include "ai/ai_player.h"
#include "support/game_event_log.h"
#include "game/map.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Whole turns of the opponent on small boards, with the exact commands it
// gives. The commands are kept, not applied: each board is laid out so
// that every decision of the turn can be worked out from it as it stands.

namespace
{
    struct TurnCase
    {
        const char* what;
        std::function<void(AiBoard&)> layOut;
        std::vector<std::string> expected;
    };

    class AiTurnTest : public ::testing::TestWithParam<TurnCase>
    {
    };

    TEST_P(AiTurnTest, GivesTheExpectedCommands)
    {
        const TurnCase& turn = GetParam();
        AiBoard board(14, 8);
        turn.layOut(board);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        CommandRecorder recorder;
        AiPlayer ai(*game, TEAM_ALLIES, recorder);
        SeedRandom(1);
        EXPECT_EQ(PlayTurn(ai, recorder), turn.expected) << turn.what;
    }

    // Mountains everywhere but on the units' tiles: ground units can stay
    // only where they are.
    void BoxIn(AiBoard& board)
    {
        for (int y = 0; y < 8; ++y)
        {
            for (int x = 0; x < 14; ++x)
                board.SetTerrain(x, y, TERRAIN_TYPE_MOUNTAINS);
        }
    }

    void Units(AiBoard& board)
    {
        BoxIn(board);
        const int tiles[][2] = {{2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 2}};
        for (const auto& tile : tiles)
            board.SetTerrain(tile[0], tile[1], TERRAIN_TYPE_GRASS);
        board.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 2, 7);
        board.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 2, 10);
        board.SetTerrain(6, 2, TERRAIN_TYPE_LAKE);
        board.Add(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 6, 2);
        board.Add(UNIT_TYPE_ARTILLERY, TEAM_ALLIES, 8, 2);
        board.Add(UNIT_TYPE_ANTI_AIR, TEAM_ALLIES, 10, 2);
    }

    void AntiAirNextToFighter(AiBoard& board)
    {
        board.Add(UNIT_TYPE_ANTI_AIR, TEAM_ALLIES, 4, 3);
        board.Add(UNIT_TYPE_FIGHTER, TEAM_AXIS, 5, 3);
    }

    void InfantryNearCity(AiBoard& board)
    {
        board.SetTerrain(5, 3, TERRAIN_TYPE_CITY);
        board.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3);
    }

    // The city lies 11 tiles off, too far to walk to: the infantry boards
    // the truck beside it. The truck acts first and, with its cargo next to
    // it already, waits.
    void InfantryFarFromCityBesideTruck(AiBoard& board)
    {
        board.SetTerrain(13, 4, TERRAIN_TYPE_CITY);
        board.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4);
        board.Add(UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 4);
    }

    // At the limit of walking: a way of at most 9 tiles, its own tile
    // counted (8 steps), is walked; one tile more and the truck is boarded.
    // The truck stands on the way, so the walk stops short of it.
    void InfantryEightStepsFromCityBesideTruck(AiBoard& board)
    {
        board.SetTerrain(10, 4, TERRAIN_TYPE_CITY);
        board.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4);
        board.Add(UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 4);
    }

    void InfantryNineStepsFromCityBesideTruck(AiBoard& board)
    {
        board.SetTerrain(11, 4, TERRAIN_TYPE_CITY);
        board.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4);
        board.Add(UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 4);
    }

    // Without a building to capture a truck is no use to the infantry.
    void InfantryWithoutGoalBesideTruck(AiBoard& board)
    {
        board.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4);
        board.Add(UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, 4);
    }

    // A lake on the left, land from column 6 on with a city at (9, 3); the
    // loaded ship lies at the shore tile nearest the city and puts its
    // infantry down on the right (direction 1), 3 tiles from the city.
    void LoadedShipAtShore(AiBoard& board)
    {
        for (int y = 1; y < 7; ++y)
        {
            for (int x = 0; x < 6; ++x)
                board.SetTerrain(x, y, TERRAIN_TYPE_LAKE);
        }
        board.SetTerrain(9, 3, TERRAIN_TYPE_CITY);
        const UnitId ship = board.Add(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 5, 3);
        board.AddCargo(UNIT_TYPE_INFANTRY, ship);
    }

    // No money: each kind of building is tried once, and the turn ends.
    void BuildingsWithoutMoney(AiBoard& board)
    {
        BoxIn(board);
        board.SetTerrain(3, 3, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
        board.SetTerrain(5, 3, TERRAIN_TYPE_AIRPORT, TEAM_ALLIES);
        board.SetTerrain(7, 3, TERRAIN_TYPE_SEAPORT, TEAM_ALLIES);
    }

    INSTANTIATE_TEST_SUITE_P(
        Cases, AiTurnTest,
        ::testing::Values(
            TurnCase{"units act by type order, the healthier tank first, the transport ship last",
                     Units,
                     {"Wait 1", "Wait 0", "Wait 4", "Wait 3", "Wait 2", "EndTurn"}},
            TurnCase{"anti-air fires at the fighter beside it", AntiAirNextToFighter, {"Attack 0 1", "EndTurn"}},
            TurnCase{"infantry walks onto the city in reach", InfantryNearCity, {"Move 0 5,3", "EndTurn"}},
            TurnCase{"infantry boards a truck for a far city",
                     InfantryFarFromCityBesideTruck,
                     {"Wait 1", "Load 0 1", "EndTurn"}},
            TurnCase{"infantry walks to a city 8 steps off",
                     InfantryEightStepsFromCityBesideTruck,
                     {"Wait 1", "Move 0 5,4", "EndTurn"}},
            TurnCase{"infantry rides to a city 9 steps off",
                     InfantryNineStepsFromCityBesideTruck,
                     {"Wait 1", "Load 0 1", "EndTurn"}},
            TurnCase{"infantry with no goal leaves the truck alone",
                     InfantryWithoutGoalBesideTruck,
                     {"Wait 1", "Wait 0", "EndTurn"}},
            TurnCase{"a loaded ship unloads towards the city", LoadedShipAtShore, {"Unload 0 0 1", "Wait 0", "EndTurn"}},
            TurnCase{"buildings without money", BuildingsWithoutMoney, {"EndTurn"}}),
        [](const ::testing::TestParamInfo<TurnCase>& info) { return "Case" + std::to_string(info.index); });

    TEST(AiTurnTest, UnitsThatLeaveTheMatchDuringTheTurnAreKnownByTheirIds)
    {
        AiBoard board(14, 8);
        Units(board);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        CommandRecorder recorder;
        AiPlayer ai(*game, TEAM_ALLIES, recorder);
        ai.Update();
        ASSERT_EQ(ai.GetTurnPlan().GetUnits(), (std::vector<UnitId>{1, 0, 4, 3, 2}));

        // The healthier tank is destroyed and a new tank, with a new id,
        // takes its place (and likely its memory): it was not in the plan
        // and does not act this turn.
        game->ReceiveEvent(GameCommand::DestroyUnit(1, false));
        ASSERT_EQ(game->GetUnit(1), nullptr);
        game->ReceiveEvent(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 2));
        const Unit* newcomer = game->GetUnit(4, 2);
        ASSERT_NE(newcomer, nullptr);
        ASSERT_EQ(newcomer->GetUnitId(), 5);

        EXPECT_EQ(PlayTurn(ai, recorder), (std::vector<std::string>{"Wait 0", "Wait 4", "Wait 3", "Wait 2", "EndTurn"}));
    }

    TEST(AiTurnTest, DrawsFromTheSharedGeneratorInAFixedOrder)
    {
        // One unit that can only stay, one free building of each kind, no
        // money. The turn draws once for the ignore-danger decision, twice
        // for each building search, and once more each at the airport and
        // the seaport: nine draws, whatever the build order.
        AiBoard board(14, 8);
        BoxIn(board);
        board.SetTerrain(3, 3, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
        board.SetTerrain(5, 3, TERRAIN_TYPE_AIRPORT, TEAM_ALLIES);
        board.SetTerrain(7, 3, TERRAIN_TYPE_SEAPORT, TEAM_ALLIES);
        board.SetTerrain(10, 3, TERRAIN_TYPE_GRASS);
        board.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 10, 3);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        CommandRecorder recorder;
        AiPlayer ai(*game, TEAM_ALLIES, recorder);

        for (unsigned seed = 1; seed <= 20; ++seed)
        {
            SeedRandom(seed);
            const int ignoreDraw = RandomBetween(1, 100);
            for (int draw = 1; draw < 9; ++draw)
                Random();
            const int next = Random();

            SeedRandom(seed);
            EXPECT_EQ(PlayTurn(ai, recorder), (std::vector<std::string>{"Wait 0", "EndTurn"}));
            EXPECT_EQ(ai.GetTurnPlan().GetIgnoreDanger(), ignoreDraw <= 70) << "seed " << seed;
            EXPECT_EQ(Random(), next) << "seed " << seed;
        }
    }

    // Whole turns whose commands the match applies as they come, one think
    // step after the match has shown everything before it, as in a match.
    std::vector<std::string> PlayAppliedTurn(Game& game, AiPlayer& ai, ApplyingRecorder& recorder)
    {
        GameEventLog log(game);
        std::vector<std::string> lines;
        for (int step = 0; step < 1000; ++step)
        {
            ai.Update();
            const std::vector<std::string> added = recorder.Take();
            lines.insert(lines.end(), added.begin(), added.end());
            Settle(game, log);
            if (!lines.empty() && lines.back() == "EndTurn")
                break;
        }
        return lines;
    }

    TEST(AiAppliedTurnTest, ArtilleryFiresBeforeAnyoneMovesAndIsThenDone)
    {
        AiBoard board(14, 8);
        BoxIn(board);
        board.SetTerrain(3, 3, TERRAIN_TYPE_GRASS);
        board.SetTerrain(6, 3, TERRAIN_TYPE_GRASS);
        board.SetTerrain(10, 3, TERRAIN_TYPE_GRASS);
        board.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 10, 3);
        board.Add(UNIT_TYPE_ARTILLERY, TEAM_ALLIES, 3, 3);
        board.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 3);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        ApplyingRecorder recorder(*game);
        AiPlayer ai(*game, TEAM_ALLIES, recorder);
        SeedRandom(1);

        EXPECT_EQ(PlayAppliedTurn(*game, ai, recorder), (std::vector<std::string>{"Attack 1 2", "Wait 0", "EndTurn"}));
        EXPECT_LT(game->GetUnit(2)->GetHealth(), Unit::GetMaxHealth()) << "the shot was fired";
        EXPECT_EQ(game->GetCurrentTeam(), TEAM_AXIS);
    }

    TEST(AiAppliedTurnTest, AFactoryBuysOnceATurnSinceTheNewUnitStandsOnIt)
    {
        AiBoard board(14, 8);
        BoxIn(board);
        board.SetTerrain(3, 3, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
        board.SetMoney(TEAM_ALLIES, 5 * Unit::GetCost(UNIT_TYPE_INFANTRY));
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        ApplyingRecorder recorder(*game);
        AiPlayer ai(*game, TEAM_ALLIES, recorder);
        SeedRandom(1);

        EXPECT_EQ(PlayAppliedTurn(*game, ai, recorder), (std::vector<std::string>{"Buy 0 3,3", "EndTurn"}));
        EXPECT_EQ(game->GetTeamMoney(TEAM_ALLIES), 4 * Unit::GetCost(UNIT_TYPE_INFANTRY));
    }
}
