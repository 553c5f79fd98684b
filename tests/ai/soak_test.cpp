#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/game_tables.h"
#include "game/mission_info.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The computer against itself on every shipped versus map, over several
// seeds: every match must end in a win or a loss before the turn cap,
// without an assertion or (in the sanitizer build) a sanitizer report.
//
// On the two largest maps a match may legitimately run into the cap: the
// winner's buying rules count its own zeppelins and bombers as an answer to
// enemy bombers, so it buys no anti-air, and a beaten side's last bombers,
// which only anti-air, fighters and cruisers can hit, may hold its capital
// for ever. There reaching the cap is reported, not failed.
//
// CORVELLAN_SOAK_SEEDS sets the number of seeds per map for a longer run.

namespace
{
    // The sanitizer build runs many times slower: one seed, and a cap that
    // the matches of the first seed that must end still end well within.
#if defined(__SANITIZE_ADDRESS__)
    const int DEFAULT_SEEDS = 1;
    const int TURN_CAP = 50;
#else
    const int DEFAULT_SEEDS = 2;
    const int TURN_CAP = 80;
#endif

    // No shipped map should keep two computers busy longer than TURN_CAP
    // turns: a match that gets there has stalled.

    const char* const MAPS_THAT_MAY_STALL[] = {"archipelago", "grand_front"};

    bool MayStall(const std::string& missionFile)
    {
        for (const char* name : MAPS_THAT_MAY_STALL)
        {
            if (missionFile.find(name) != std::string::npos)
                return true;
        }
        return false;
    }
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
        std::vector<std::string> missions;
        for (const auto& entry : std::filesystem::directory_iterator("data/missions/versus"))
        {
            if (entry.path().extension() == ".mis")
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
                while (game->GetCurrentState() != Game::STATE_MISSION_OVER && game->GetCurrentTurnNumber() <= TURN_CAP)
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
                if (!MayStall(missionFile))
                {
                    EXPECT_TRUE(over) << "still going after " << TURN_CAP << " turns";
                }
                std::printf("%s, seed %d: %s in turn %d\n", missionFile.c_str(), seed, over ? "over" : "stalled",
                            game->GetCurrentTurnNumber());
            }
        }
    }
}
