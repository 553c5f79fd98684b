// How long the reach of one unit and an A* way across the board take on a
// small, a medium and a 64 x 64 board. The computer opponent asks for both
// many times a turn, so they set the pace of its thinking.

#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_tables.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/path.h"
#include "game/path_finder_a_star.h"
#include "game/path_finder_dijkstra.h"
#include "game/unit.h"

#include "support/land_terrain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
    // The result sits in a function-local static, so the tables are created only on the first
    // call; every later call returns that first result, including a failure, without trying again.
    bool LoadTables()
    {
        static const bool loaded = GameTables::CreateSingleton(std::string(CORVELLAN_SOURCE_DIR) + "/data/tables.txt");
        return loaded;
    }

    // A board of mixed land with a tank of the allies at its centre-left, a
    // few units of both sides about, fog of war on; the same board every run.
    std::unique_ptr<Game> MakeMatch(int size)
    {
        // Without tables no match can be built, and the benchmarks then skip with an error.
        if (!LoadTables())
            return nullptr;
        // The seed depends on the size, so each board size gets its own layout that is the same on
        // every run: size 12 seeds 19 and size 64 seeds 71.
        std::mt19937 engine(7u + static_cast<unsigned>(size));
        Map map(size, size);
        for (int z = 0; z < size; ++z)
        {
            for (int x = 0; x < size; ++x)
                map.SetTerrainType(x, z, RandomLandTerrain(engine));
        }
        std::vector<std::unique_ptr<Unit>> units;
        auto place = [&](UnitType type, Team team, int x, int z) {
            // Each unit's tile is forced to grass, whatever random terrain was drawn there before.
            map.SetTerrainType(x, z, TERRAIN_TYPE_GRASS);
            // A unit's id is its index in the vector, so the tank placed first gets id 0, which
            // the benchmarks fetch with GetUnit(0).
            units.emplace_back(new Unit(nullptr, static_cast<UnitId>(units.size()), type, team, x, z));
            map.SetUnitId(x, z, units.back()->GetUnitId());
        };
        // The tank stands at (size/4, size/2): (3, 6) on the 12 board and (16, 32) on the 64
        // board.
        place(UNIT_TYPE_TANK, TEAM_ALLIES, size / 4, size / 2);
        // Positions run from 1 to size-2, so the extra units never stand on the outer ring of
        // tiles.
        std::uniform_int_distribution<int> inside(1, size - 2);
        for (int count = 0; count < size / 2; ++count)
        {
            const int x = inside(engine);
            const int z = inside(engine);
            // There are size/2 tries, and a try that lands on an occupied tile is dropped, so
            // fewer units may be placed. Odd counts place infantry and even counts anti-air;
            // counts divisible by 3 go to the allies and the rest to the axis.
            if (map.GetUnitId(x, z) == INVALID_UNIT_ID)
                place(count % 2 ? UNIT_TYPE_INFANTRY : UNIT_TYPE_ANTI_AIR, count % 3 ? TEAM_AXIS : TEAM_ALLIES, x, z);
        }

        // The board, the unit count, each unit and then four ints are written in turn into one
        // block, which becomes the stream the Game is built from.
        MemoryDataStream block;
        map.Save(block);
        int unitCount = static_cast<int>(units.size());
        block.Write(&unitCount);
        for (const std::unique_ptr<Unit>& unit : units)
            unit->Save(block);
        int words[] = {unitCount, Game::STATE_START_TURN, 1, TEAM_ALLIES};
        for (int& word : words)
            block.Write(&word);

        // The match also needs a mission file; if it cannot be loaded, no match is built.
        std::unique_ptr<MissionInfo> missionInfo(
            MissionInfo::LoadFromMisFile(std::string(CORVELLAN_SOURCE_DIR) + "/data/missions/versus/skirmish.mis"));
        if (!missionInfo)
            return nullptr;
        GameOptions options;
        options.SetFogOfWar(true);
        Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        MemoryDataStream stream(block.GetBytes());
        bool ok = false;
        // The constructor reports success through ok rather than by failing, so ok is checked
        // before the game is used.
        std::unique_ptr<Game> game(new Game(missionInfo.get(), types, decks, options, nullptr, stream, ok));
        if (!ok)
            return nullptr;
        return game;
    }

    void ReachableSet(benchmark::State& state)
    {
        const std::unique_ptr<Game> game = MakeMatch(static_cast<int>(state.range(0)));
        if (!game)
        {
            state.SkipWithError("the match could not be built");
            return;
        }
        // Id 0 is the tank placed first by MakeMatch.
        const Unit* tank = game->GetUnit(0);
        int reachable = 0;
        for (auto _ : state)
        {
            // The finder is built inside the loop, so each iteration times a whole reach
            // computation; the CanReach query only keeps that work from being optimised away.
            const PathFinderDijkstra finder(tank, *game, false);
            benchmark::DoNotOptimize(finder.CanReach(tank->GetTileX() + 2, tank->GetTileY()));
        }
        // After timing ends, a fresh finder counts every reachable tile for the tiles counter, so
        // the full sweep of the board is not measured.
        const PathFinderDijkstra finder(tank, *game, false);
        for (int z = 0; z < game->GetMap()->GetTileCountY(); ++z)
        {
            for (int x = 0; x < game->GetMap()->GetTileCountX(); ++x)
                reachable += finder.CanReach(x, z) ? 1 : 0;
        }
        state.counters["tiles"] = reachable;
    }

    void AStarAcross(benchmark::State& state)
    {
        const int size = static_cast<int>(state.range(0));
        const std::unique_ptr<Game> game = MakeMatch(size);
        if (!game)
        {
            state.SkipWithError("the match could not be built");
            return;
        }
        const Unit* tank = game->GetUnit(0);
        // To a tile next to the far edge, always open ground.
        const int targetX = size - 3;
        // On the 64 board the target is (61, 33), and on the 12 board it is (9, 7).
        const int targetZ = size / 2 + 1;
        int steps = 0;
        for (auto _ : state)
        {
            // A fresh path and finder are made each iteration, so no search state carries from one
            // run to the next.
            Path path(tank->GetTileX(), tank->GetTileY());
            PathFinderAStar finder;
            const bool found = finder.FindPath(path, targetX, targetZ, *game, tank, nullptr, 1);
            benchmark::DoNotOptimize(found);
            // The counter takes one less than GetPathLength, or -1 when no way was found; only the
            // last iteration's value is reported.
            steps = found ? path.GetPathLength() - 1 : -1;
        }
        state.counters["steps"] = steps;
    }
}

// Each benchmark runs at board sizes 12, 32 and 64, which reach the functions as state.range(0).
BENCHMARK(ReachableSet)->Arg(12)->Arg(32)->Arg(64);
BENCHMARK(AStarAcross)->Arg(12)->Arg(32)->Arg(64);
