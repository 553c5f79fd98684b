#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/game_tables.h"
#include "game/mission_info.h"
#include "support/sanitizer_build.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The computer against itself on every shipped versus map, over several
// seeds: every match must end in a win or a loss before turn 120, without an
// assertion or (in the sanitizer build) a sanitizer report. A match that
// gets that far has stalled: no shipped map keeps two computers busy so long.
//
// CORVELLAN_SOAK_SEEDS sets the number of seeds per map for a longer run,
// CORVELLAN_SOAK_MAP keeps only the maps whose file names contain it.

namespace
{
    // Every match ends before this turn.
    const int TURN_LIMIT = 120;
    // The sanitizer build runs many times slower: one seed per map there.
#if defined(CORVELLAN_ADDRESS_SANITIZER)
    const int DEFAULT_SEEDS = 1;
#else
    const int DEFAULT_SEEDS = 3;
#endif

    // A turn takes one frame per unit handled, command applied and event
    // shown; far more frames than that in one turn means the opponent is
    // caught in a loop.
    const int FRAMES_PER_TURN_CAP = 20000;

    int SeedCount()
    {
        if (const char* text = std::getenv("CORVELLAN_SOAK_SEEDS"))
        {
            const int seeds = std::atoi(text);
            if (seeds > 0)
                return seeds;
        }
        return DEFAULT_SEEDS;
    }

    std::vector<std::string> VersusMissions()
    {
        const char* only = std::getenv("CORVELLAN_SOAK_MAP");
        std::vector<std::string> missions;
        for (const auto& entry : std::filesystem::directory_iterator("data/missions/versus"))
        {
            if (entry.path().extension() == ".mis" &&
                (!only || entry.path().filename().string().find(only) != std::string::npos))
                missions.push_back(entry.path().generic_string());
        }
        std::sort(missions.begin(), missions.end());
        return missions;
    }

    class SoakTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Missions name their maps relative to the game's folder.
            mFolder.reset(new ScopedWorkingFolder(TestPaths::Built("")));
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
    };

    TEST_F(SoakTest, ComputerAgainstComputerEndsEveryMatch)
    {
        const std::vector<std::string> missions = VersusMissions();
        ASSERT_FALSE(missions.empty());
        const int seeds = SeedCount();
        for (const std::string& missionFile : missions)
        {
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(missionFile));
            ASSERT_TRUE(mission) << missionFile;
            for (int seed = 1; seed <= seeds; ++seed)
            {
                SCOPED_TRACE(missionFile + ", seed " + std::to_string(seed));
                SeedRandom(static_cast<unsigned>(seed));
                std::srand(static_cast<unsigned>(seed));
                Player::Type types[TEAM_COUNT] = {Player::TYPE_CPU, Player::TYPE_CPU};
                Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
                GameOptions options;
                options.SetFogOfWar(mission->GetFogOfWar());
                std::unique_ptr<Game> game(Game::LoadMap(mission.get(), types, decks, options, nullptr));
                ASSERT_TRUE(game);

                int framesThisTurn = 0;
                int turn = game->GetCurrentTurnNumber();
                Team team = game->GetCurrentTeam();
                while (game->GetCurrentState() != Game::STATE_MISSION_OVER &&
                       game->GetCurrentTurnNumber() < TURN_LIMIT)
                {
                    game->Update(true);
                    if (game->GetCurrentTurnNumber() != turn || game->GetCurrentTeam() != team)
                    {
                        turn = game->GetCurrentTurnNumber();
                        team = game->GetCurrentTeam();
                        framesThisTurn = 0;
                    }
                    ASSERT_LT(++framesThisTurn, FRAMES_PER_TURN_CAP) << "turn " << turn << " of team " << team;
                }
                const bool over = game->GetCurrentState() == Game::STATE_MISSION_OVER;
                EXPECT_TRUE(over) << "still going in turn " << TURN_LIMIT;
                std::printf("%s, seed %d: %s in turn %d\n", missionFile.c_str(), seed, over ? "over" : "stalled",
                            game->GetCurrentTurnNumber());
            }
        }
    }
}
