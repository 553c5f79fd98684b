// How long the computer opponent thinks: one think step (the time until it
// gives its next command), one whole turn of the match, and a whole match of
// the computer against itself. On the largest shipped versus map part-way
// through a match, and on a 64 x 64 board with 60 and with 300 units a side.
//
// The think step is timed per step, so the counters give its median,
// 99th percentile and worst case besides the mean. The goals: the think step
// stays under 2 ms at the 99th percentile with 300 units a side, and a whole
// turn with 300 units a side takes at most four times as long as one with 60
// (no worse than linear in the number of units).

#include "ai/ai_command_sink.h"
#include "ai/ai_player.h"
#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/game_tables.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "utils/math.h"

#include "support/land_terrain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
    const char* const LARGEST_VERSUS_MISSION = "data/missions/versus/grand_front.mis";
    // The versus match is played this far before it is measured, so that
    // both armies have grown and met.
    const int VERSUS_TURNS_PLAYED = 15;
    const int SYNTHETIC_SIZE = 64;

    // Missions name their maps relative to the game's folder.
    bool PrepareGameFolder()
    {
        static const bool prepared = [] {
            std::error_code error;
            std::filesystem::current_path(CORVELLAN_BINARY_DIR, error);
            return !error && GameTables::CreateSingleton("data/tables.txt");
        }();
        return prepared;
    }

    std::string SavePath(const char* name)
    {
        return (std::filesystem::temp_directory_path() / (std::string("corvellan_bench_ai_") + name + ".sav"))
            .string();
    }

    // Counts the commands and remembers the kind of the last one.
    class CountingSink : public AiCommandSink
    {
    public:
        void Add(const GameCommand::MoveUnit&) override { Note(false); }
        void Add(const GameCommand::Attack&) override { Note(false); }
        void Add(const GameCommand::Wait&) override { Note(false); }
        void Add(const GameCommand::MergeUnits&) override { Note(false); }
        void Add(const GameCommand::LoadUnitForTransport&) override { Note(false); }
        void Add(const GameCommand::UnloadUnitFromTransport&) override { Note(false); }
        void Add(const GameCommand::BuyUnit&) override { Note(true); }
        void Add(const GameCommand::EndTurn&) override { Note(true); }

        int mCount = 0;
        bool mLastEndsUnitHandling = false;

    private:
        void Note(bool endsUnitHandling)
        {
            ++mCount;
            mLastEndsUnitHandling = endsUnitHandling;
        }
    };

    std::unique_ptr<Game> LoadVersusMission(const char* missionFile, Player::Type alliesType, Player::Type axisType)
    {
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(missionFile));
        if (!mission)
            return nullptr;
        Player::Type types[TEAM_COUNT] = {alliesType, axisType};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        GameOptions options;
        options.SetFogOfWar(mission->GetFogOfWar());
        return std::unique_ptr<Game>(Game::LoadMap(mission.get(), types, decks, options, nullptr));
    }

    // The computer against itself up to the start of the allies' turn
    // `turns` + 1, written as a save game; false when that failed.
    bool SaveVersusPosition(const std::string& path)
    {
        SeedRandom(11);
        std::srand(11);
        std::unique_ptr<Game> game = LoadVersusMission(LARGEST_VERSUS_MISSION, Player::TYPE_CPU, Player::TYPE_CPU);
        if (!game)
            return false;
        for (int frame = 0; frame < 2000000; ++frame)
        {
            if (game->GetCurrentTurnNumber() > VERSUS_TURNS_PLAYED &&
                game->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS &&
                game->GetOutgoingEventQueue()->IsEmpty())
                return game->OverwriteSaveGame(path, "bench");
            if (game->GetCurrentState() == Game::STATE_MISSION_OVER)
                return false;
            game->Update(true);
        }
        return false;
    }

    // A 64 x 64 land board, the allies on the left half and the axis on the
    // right, the given number of mixed units each in a band next to the
    // middle, the fronts a few tiles apart; a factory, an airport and a
    // capital each; the allies' turn in progress. The same board every run.
    bool SaveSyntheticPosition(const std::string& path, int unitsPerSide)
    {
        std::mt19937 engine(2024u);
        Map map(SYNTHETIC_SIZE, SYNTHETIC_SIZE);
        for (int y = 0; y < SYNTHETIC_SIZE; ++y)
        {
            for (int x = 0; x < SYNTHETIC_SIZE; ++x)
                map.SetTerrainType(x, y, RandomLandTerrain(engine));
        }
        const int half = SYNTHETIC_SIZE / 2;
        const int buildings[][3] = {{TERRAIN_TYPE_CAPITAL_CITY, 4, half}, {TERRAIN_TYPE_FACTORY, 8, half - 6},
                                    {TERRAIN_TYPE_AIRPORT, 8, half + 6}};
        for (const auto& building : buildings)
        {
            const TerrainType terrain = static_cast<TerrainType>(building[0]);
            map.SetTerrainType(building[1], building[2], terrain);
            map.SetOwner(building[1], building[2], TEAM_ALLIES);
            map.SetTerrainType(SYNTHETIC_SIZE - 1 - building[1], building[2], terrain);
            map.SetOwner(SYNTHETIC_SIZE - 1 - building[1], building[2], TEAM_AXIS);
        }

        static const UnitType ARMY[] = {
            UNIT_TYPE_INFANTRY, UNIT_TYPE_INFANTRY, UNIT_TYPE_TANK,     UNIT_TYPE_ARTILLERY, UNIT_TYPE_ANTI_AIR,
            UNIT_TYPE_SNIPER,   UNIT_TYPE_INFANTRY, UNIT_TYPE_TANK,     UNIT_TYPE_FIGHTER,   UNIT_TYPE_BOMBER,
            UNIT_TYPE_ZEPPELIN, UNIT_TYPE_TRUCK,    UNIT_TYPE_MACHINE_GUN, UNIT_TYPE_FLAMETHROWER, UNIT_TYPE_INFANTRY,
        };
        std::vector<std::unique_ptr<Unit>> units;
        for (int team = 0; team < TEAM_COUNT; ++team)
        {
            // Each side fills a band 16 columns wide next to the middle.
            const int firstX = team == TEAM_ALLIES ? half - 18 : half + 2;
            std::uniform_int_distribution<int> column(firstX, firstX + 15);
            std::uniform_int_distribution<int> row(4, SYNTHETIC_SIZE - 5);
            for (int count = 0; count < unitsPerSide;)
            {
                const int x = column(engine);
                const int y = row(engine);
                if (map.IsOffLimits(x, y) || map.GetUnitId(x, y) != INVALID_UNIT_ID)
                    continue;
                map.SetTerrainType(x, y, TERRAIN_TYPE_GRASS);
                const UnitType type = ARMY[count % (sizeof(ARMY) / sizeof(ARMY[0]))];
                units.emplace_back(
                    new Unit(nullptr, static_cast<UnitId>(units.size()), type, static_cast<Team>(team), x, y));
                map.SetUnitId(x, y, units.back()->GetUnitId());
                ++count;
            }
        }

        MemoryDataStream block;
        map.Save(block);
        int unitCount = static_cast<int>(units.size());
        block.Write(&unitCount);
        for (const std::unique_ptr<Unit>& unit : units)
            unit->Save(block);
        int words[] = {unitCount, Game::STATE_TURN_IN_PROGRESS, 1, TEAM_ALLIES};
        for (int& word : words)
            block.Write(&word);

        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("data/missions/versus/skirmish.mis"));
        if (!mission)
            return false;
        Player::Type types[TEAM_COUNT] = {Player::TYPE_CPU, Player::TYPE_CPU};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        MemoryDataStream stream(block.GetBytes());
        bool ok = false;
        Game game(mission.get(), types, decks, GameOptions(), nullptr, stream, ok);
        return ok && game.OverwriteSaveGame(path, "bench");
    }

    enum Position
    {
        LARGEST_VERSUS_MAP,
        SYNTHETIC_60,
        SYNTHETIC_300
    };

    bool SavePosition(Position position, const std::string& path)
    {
        if (!PrepareGameFolder())
            return false;
        switch (position)
        {
        case LARGEST_VERSUS_MAP: return SaveVersusPosition(path);
        case SYNTHETIC_60: return SaveSyntheticPosition(path, 60);
        case SYNTHETIC_300: return SaveSyntheticPosition(path, 300);
        }
        return false;
    }

    // The position's save game, written when it is first asked for: a run
    // of one benchmark (under a profiler, say) plays no other position.
    const std::string* PositionFile(Position position)
    {
        static const std::string paths[] = {SavePath("versus"), SavePath("synthetic_60"), SavePath("synthetic_300")};
        // 0 not yet written, 1 written, -1 failed.
        static int ready[] = {0, 0, 0};
        if (ready[position] == 0)
            ready[position] = SavePosition(position, paths[position]) ? 1 : -1;
        return ready[position] == 1 ? &paths[position] : nullptr;
    }

    // The saved position, brought to the point where the current team's
    // turn is in progress and everything before it has been shown.
    std::unique_ptr<Game> LoadPosition(const std::string& path)
    {
        CampaignProgress* campaign = nullptr;
        std::unique_ptr<Game> game(Game::LoadGame(path, &campaign));
        for (int frame = 0; game && frame < 1000; ++frame)
        {
            if (game->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS && game->GetOutgoingEventQueue()->IsEmpty())
                return game;
            game->Update(true);
        }
        return nullptr;
    }

    double Percentile(std::vector<double> samples, double fraction)
    {
        if (samples.empty())
            return 0.0;
        std::sort(samples.begin(), samples.end());
        const size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
        return samples[index];
    }

    // One think step: the opponent's updates until it gives a command. The
    // commands are counted, not applied, so every unit of the turn is
    // handled on the same board; once the units are done the opponent is
    // made afresh and starts the turn over.
    void ThinkStep(benchmark::State& state, Position position)
    {
        const std::string* path = PositionFile(position);
        std::unique_ptr<Game> game = path ? LoadPosition(*path) : nullptr;
        if (!game)
        {
            state.SkipWithError("the position could not be made");
            return;
        }
        const Team team = game->GetCurrentTeam();
        CountingSink sink;
        std::unique_ptr<AiPlayer> ai(new AiPlayer(*game, team, sink));
        std::vector<double> samples;
        for (auto _ : state)
        {
            const int before = sink.mCount;
            const auto start = std::chrono::steady_clock::now();
            for (int update = 0; update < 100000 && sink.mCount == before; ++update)
                ai->Update();
            const auto end = std::chrono::steady_clock::now();
            if (sink.mCount == before)
            {
                state.SkipWithError("the opponent gave no command");
                return;
            }
            const double seconds = std::chrono::duration<double>(end - start).count();
            state.SetIterationTime(seconds);
            samples.push_back(seconds);
            if (sink.mLastEndsUnitHandling)
                ai.reset(new AiPlayer(*game, team, sink));
        }
        state.counters["p50_ms"] = Percentile(samples, 0.50) * 1000.0;
        state.counters["p99_ms"] = Percentile(samples, 0.99) * 1000.0;
        state.counters["max_ms"] = Percentile(samples, 1.0) * 1000.0;
        state.counters["units"] = game->GetUnitCount();
    }

    // One whole turn of the computer, applied by the match, from the same
    // position each time.
    void WholeTurn(benchmark::State& state, Position position)
    {
        const std::string* path = PositionFile(position);
        if (!path)
        {
            state.SkipWithError("the position could not be made");
            return;
        }
        int frames = 0;
        for (auto _ : state)
        {
            state.PauseTiming();
            SeedRandom(5);
            std::unique_ptr<Game> game = LoadPosition(*path);
            if (!game)
            {
                state.SkipWithError("the position could not be loaded");
                return;
            }
            const Team team = game->GetCurrentTeam();
            state.ResumeTiming();
            frames = 0;
            while (game->GetCurrentTeam() == team && game->GetCurrentState() != Game::STATE_MISSION_OVER &&
                   frames < 1000000)
            {
                game->Update(true);
                ++frames;
            }
        }
        state.counters["frames"] = frames;
    }

    // The computer against itself on the smallest versus map, to the end.
    void WholeMatch(benchmark::State& state)
    {
        if (!PrepareGameFolder())
        {
            state.SkipWithError("no game folder");
            return;
        }
        int turns = 0;
        for (auto _ : state)
        {
            SeedRandom(3);
            std::srand(3);
            std::unique_ptr<Game> game =
                LoadVersusMission("data/missions/versus/skirmish.mis", Player::TYPE_CPU, Player::TYPE_CPU);
            if (!game)
            {
                state.SkipWithError("the mission could not be loaded");
                return;
            }
            for (int frame = 0; frame < 10000000 && game->GetCurrentState() != Game::STATE_MISSION_OVER; ++frame)
                game->Update(true);
            turns = game->GetCurrentTurnNumber();
        }
        state.counters["turns"] = turns;
    }
}

BENCHMARK_CAPTURE(ThinkStep, largest_versus_map, LARGEST_VERSUS_MAP)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK_CAPTURE(ThinkStep, synthetic_64x64_300_a_side, SYNTHETIC_300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK_CAPTURE(WholeTurn, largest_versus_map, LARGEST_VERSUS_MAP)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeTurn, synthetic_64x64_60_a_side, SYNTHETIC_60)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeTurn, synthetic_64x64_300_a_side, SYNTHETIC_300)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeMatch)->Unit(benchmark::kMillisecond);
