#include "driver_runs.h"
#include "support/screen/game_folder.h"
#include "support/screen/screen_test.h"
#include "support/test_paths.h"

#include "data_stream/memory_data_stream.h"
#include "game/player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Whole matches, each played to the mission's end by the driver's test
// player with real clicks and keys, on an X server of its own per program:
// both sides at one computer and over the network between two programs on
// the fixture "outpost", where the allies win in three turns, and against
// the computer on the fixture "holdout", where they win within a few.
namespace
{
    std::map<std::string, int> ReadResult(const std::string& folder)
    {
        std::map<std::string, int> values;
        std::ifstream in(folder + "/out/result.txt");
        std::string key;
        int value = 0;
        while (in >> key >> value)
            values[key] = value;
        return values;
    }

    // The guest's players block as the host's end sees the players: each
    // end plays its own side as the local user and the other as the remote
    // one, and that is all that may differ between the two ends' blocks.
    std::string AsTheOtherEndSeesThem(const std::string& players)
    {
        MemoryDataStream in(players);
        MemoryDataStream out;
        for (int team = 0; team < TEAM_COUNT; ++team)
        {
            std::unique_ptr<Player> player(Player::Load(in, nullptr));
            if (!player)
                return std::string();
            player->SwapLocalAndRemote();
            player->Save(out);
        }
        // The match's statistics follow, the same for both ends.
        return out.GetBytes() + players.substr(in.GetReadPosition());
    }

    int Value(const std::map<std::string, int>& result, const std::string& key)
    {
        const auto entry = result.find(key);
        return entry == result.end() ? -1 : entry->second;
    }

    // Until the driver ends (a whole match takes a minute or two at most),
    // then what it reported: the mission's end, no failed check, and each
    // kind of input given (the axis's own program gives only the turn ends).
    std::map<std::string, int> ExpectPlayedToTheEnd(ScreenProgram& program, const std::string& folder,
                                                    const std::string& run, bool alliesPlayedHere = true)
    {
        EXPECT_TRUE(program.WaitForExit(900000)) << "the match never ended";
        EXPECT_EQ(0, program.GetExitStatus()) << program.GetErrorOutput();
        KeepScreenshots(folder, run);
        const std::map<std::string, int> result = ReadResult(folder);
        EXPECT_EQ(1, Value(result, "over")) << "no mission end";
        EXPECT_EQ(0, Value(result, "failures"));
        // The turn's end both by its button and by Return.
        EXPECT_GE(Value(result, "end-turns"), 2);
        if (alliesPlayedHere)
        {
            EXPECT_GT(Value(result, "buys"), 0);
            EXPECT_GT(Value(result, "moves"), 0);
            EXPECT_GT(Value(result, "attacks"), 0);
        }
        std::printf("%s: %d turns, %d inputs, %d frames in %d s\n", run.c_str(), Value(result, "turn"),
                    Value(result, "actions"), Value(result, "frames"), Value(result, "seconds"));
        return result;
    }
}

TEST(BattleMatchTest, HotseatToTheMissionEnd)
{
    const std::string folder = MakeDriverFolder("hotseat");
    std::string message;
    ASSERT_TRUE(AddFixtureVersusMission(folder, "outpost", message)) << message;
    std::unique_ptr<ScreenProgram> program = StartDriver(folder, {"hotseat", folder + "/out"});
    ASSERT_TRUE(program->IsStarted());
    const std::map<std::string, int> result = ExpectPlayedToTheEnd(*program, folder, "hotseat");
    // The axis only ends its turns here: the first infantry's city is taken.
    EXPECT_EQ(1, Value(result, "captured"));
}

TEST(BattleMatchTest, AgainstTheComputerToTheMissionEnd)
{
    const std::string folder = MakeDriverFolder("cpu");
    std::string message;
    ASSERT_TRUE(AddFixtureVersusMission(folder, "holdout", message)) << message;
    std::unique_ptr<ScreenProgram> program = StartDriver(folder, {"cpu", folder + "/out"});
    ASSERT_TRUE(program->IsStarted());
    ExpectPlayedToTheEnd(*program, folder, "cpu");
}

TEST(BattleMatchTest, OverTheNetworkBothEndAlike)
{
    const std::string hostFolder = MakeDriverFolder("host");
    const std::string guestFolder = MakeDriverFolder("guest");
    const std::string portFile = hostFolder + "/port.txt";
    // The guest receives the whole match from the host.
    std::string message;
    ASSERT_TRUE(AddFixtureVersusMission(hostFolder, "outpost", message)) << message;
    std::unique_ptr<ScreenProgram> host = StartDriver(hostFolder, {"host", hostFolder + "/out", portFile});
    std::unique_ptr<ScreenProgram> guest = StartDriver(guestFolder, {"guest", guestFolder + "/out", portFile});
    ASSERT_TRUE(host->IsStarted());
    ASSERT_TRUE(guest->IsStarted());
    ExpectPlayedToTheEnd(*host, hostFolder, "host");
    ExpectPlayedToTheEnd(*guest, guestFolder, "guest", false);
    const std::string hostMatch = TestPaths::ReadWholeFile(hostFolder + "/out/match.bin");
    EXPECT_FALSE(hostMatch.empty());
    EXPECT_TRUE(hostMatch == TestPaths::ReadWholeFile(guestFolder + "/out/match.bin")) << "the matches differ";
    const std::string hostPlayers = TestPaths::ReadWholeFile(hostFolder + "/out/players.bin");
    EXPECT_FALSE(hostPlayers.empty());
    EXPECT_TRUE(hostPlayers == AsTheOtherEndSeesThem(TestPaths::ReadWholeFile(guestFolder + "/out/players.bin")))
        << "the players differ";
}
