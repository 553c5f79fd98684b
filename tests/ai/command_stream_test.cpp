#include "ai_board.h"

#include "ai/ai_player.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

// The computer against itself on shipped versus maps, every command of both
// sides kept: the opponent's speed-ups must not change a single decision, so
// the same seeds give the same command streams as the plain way of working
// them out did. The streams are compared by a hash of their lines.

namespace
{
    const int WHOLE_MATCH = 1000;

    struct StreamCase
    {
        const char* mission;
        int seed;
        // Played to the end of the mission or up to this turn.
        int lastTurn;
        int commandCount;
        uint64_t hash;
    };

    uint64_t HashLine(uint64_t hash, const std::string& line)
    {
        // FNV-1a over the line and its end.
        for (const char c : line + "\n")
        {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        return hash;
    }

    // People on both sides, so that the match itself lets nobody think; the
    // test's two opponents think when the match waits for a command, as a
    // computer player's would, and their commands are applied at once.
    // Without the program's settings a person's units fight as the
    // computer's do, so the battles are those of a computer match.
    void PlayMission(const StreamCase& stream, int& commandCount, uint64_t& hash)
    {
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(stream.mission));
        ASSERT_TRUE(mission) << stream.mission;
        SeedRandom(static_cast<unsigned>(stream.seed));
        std::srand(static_cast<unsigned>(stream.seed));
        Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        GameOptions options;
        options.SetFogOfWar(mission->GetFogOfWar());
        std::unique_ptr<Game> game(Game::LoadMap(mission.get(), types, decks, options, nullptr));
        ASSERT_TRUE(game);

        ApplyingRecorder recorder(*game);
        AiPlayer allies(*game, TEAM_ALLIES, recorder);
        AiPlayer axis(*game, TEAM_AXIS, recorder);
        commandCount = 0;
        hash = 14695981039346656037ull;
        for (int frame = 0; frame < 10000000; ++frame)
        {
            if (game->GetCurrentState() == Game::STATE_MISSION_OVER ||
                game->GetCurrentTurnNumber() > stream.lastTurn)
                return;
            if (game->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS && game->GetOutgoingEventQueue()->IsEmpty())
            {
                (game->GetCurrentTeam() == TEAM_ALLIES ? allies : axis).Update();
                for (const std::string& line : recorder.Take())
                {
                    hash = HashLine(hash, line);
                    ++commandCount;
                }
                game->FlushCommands();
            }
            game->Update(true);
        }
        FAIL() << "the match never reached its end";
    }

    class CommandStreamTest : public ::testing::TestWithParam<StreamCase>
    {
    protected:
        void SetUp() override
        {
            // Missions name their maps relative to the game's folder.
            mFolder.reset(new ScopedWorkingFolder(TestPaths::Built("")));
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
    };

    TEST_P(CommandStreamTest, TheSameSeedGivesTheSameCommands)
    {
        const StreamCase& stream = GetParam();
#if defined(__SANITIZE_ADDRESS__)
        // Many times slower there; the soak already plays the large maps
        // under the sanitizers.
        if (stream.lastTurn < WHOLE_MATCH)
            GTEST_SKIP() << "the long matches run in the normal build only";
#endif
        int commandCount = 0;
        uint64_t hash = 0;
        PlayMission(stream, commandCount, hash);
        EXPECT_EQ(commandCount, stream.commandCount);
        EXPECT_EQ(hash, stream.hash) << "0x" << std::hex << hash;
    }

    std::string CaseName(const ::testing::TestParamInfo<StreamCase>& info)
    {
        std::string name = info.param.mission;
        name = name.substr(name.find_last_of('/') + 1);
        name = name.substr(0, name.find('.'));
        return name + "_seed" + std::to_string(info.param.seed);
    }

    INSTANTIATE_TEST_SUITE_P(
        VersusMaps, CommandStreamTest,
        ::testing::Values(
            StreamCase{"data/missions/versus/skirmish.mis", 1, WHOLE_MATCH, 158, 0xc277d1a313ed9e4bull},
            StreamCase{"data/missions/versus/mountain_pass.mis", 2, WHOLE_MATCH, 1859, 0xfa5fff66f4ad72dfull},
            StreamCase{"data/missions/versus/inland_sea.mis", 4, 40, 2101, 0xc98690a753abdb7full},
            StreamCase{"data/missions/versus/grand_front.mis", 3, 40, 2364, 0xb6f23a9c4f71c110ull},
            StreamCase{"data/missions/versus/archipelago.mis", 1, 40, 2256, 0xe40b45b5168ba09cull}),
        CaseName);
}
