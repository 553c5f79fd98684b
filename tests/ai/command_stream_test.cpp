#include "ai_board.h"

#include "ai/ai_player.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "support/sanitizer_build.h"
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
    struct StreamCase
    {
        const char* mission;
        int seed;
        // Fog of war whatever the mission says, for the ways of the rules
        // that only fog takes.
        bool fogOfWar;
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
        options.SetFogOfWar(stream.fogOfWar || mission->GetFogOfWar());
        std::unique_ptr<Game> game(Game::LoadMap(mission.get(), types, decks, options, nullptr));
        ASSERT_TRUE(game);

        ApplyingRecorder recorder(*game);
        AiPlayer allies(*game, TEAM_ALLIES, recorder);
        AiPlayer axis(*game, TEAM_AXIS, recorder);
        commandCount = 0;
        hash = 14695981039346656037ull;
        for (int frame = 0; frame < 10000000; ++frame)
        {
            if (game->GetCurrentState() == Game::STATE_MISSION_OVER)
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
#if defined(CORVELLAN_ADDRESS_SANITIZER)
        // The streams are the same in every build, and the soak already
        // plays these maps under the sanitizers, many times slower.
        GTEST_SKIP() << "compared in the normal build";
#endif
        const StreamCase& stream = GetParam();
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
        return name + "_seed" + std::to_string(info.param.seed) + (info.param.fogOfWar ? "_fog" : "");
    }

    INSTANTIATE_TEST_SUITE_P(
        VersusMaps, CommandStreamTest,
        ::testing::Values(
            StreamCase{"data/missions/versus/skirmish.mis", 1, false, 158, 0xc277d1a313ed9e4bull},
            StreamCase{"data/missions/versus/mountain_pass.mis", 2, false, 465, 0x5b2166b3681da3beull},
            StreamCase{"data/missions/versus/inland_sea.mis", 1, false, 1628, 0x4b9b56100a9aab62ull},
            StreamCase{"data/missions/versus/grand_front.mis", 3, false, 1252, 0xa0d976606df7ae35ull},
            StreamCase{"data/missions/versus/archipelago.mis", 1, false, 1592, 0x51573af84f891873ull},
            StreamCase{"data/missions/versus/twin_rivers.mis", 2, true, 791, 0xae78bdea5de81e86ull}),
        CaseName);
}
