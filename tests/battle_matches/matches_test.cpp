#include "support/screen/game_folder.h"
#include "support/screen/screen_test.h"
#include "support/test_paths.h"

#include "data_stream/memory_data_stream.h"
#include "game/game_settings.h"
#include "game/player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

// Whole matches on the shipped "skirmish", each played to the mission's end
// by the driver's test player with real clicks and keys, on an X server of
// its own per program: both sides at one computer, against the computer,
// and over the network between two programs.
namespace
{
    namespace fs = std::filesystem;

    // A program's own folder laid out as an installed game, with the driver
    // as its program and the settings file of the top game speed, so that
    // the banners and walks are short (the player still skips the banners
    // with Space).
    std::string MakeFolder(const std::string& name)
    {
        const std::string folder = MakeGameFolder("match-" + name, MATCH_DRIVER);
        fs::create_directories(folder + "/out");
        GameSettings::CreateSingleton();
        GameSettings::GetSingleton()->SetGameSpeed(100);
        EXPECT_TRUE(GameSettings::GetSingleton()->Save(folder + "/" + GLOBAL_SETTINGS_FILE));
        GameSettings::DestroySingleton();
        return folder;
    }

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

    std::unique_ptr<ScreenProgram> StartDriver(const std::string& folder, const std::vector<std::string>& arguments)
    {
        ScreenProgram::Options options;
        options.program = folder + "/corvellan";
        options.arguments = arguments;
        options.workingFolder = folder;
        return std::unique_ptr<ScreenProgram>(new ScreenProgram(options));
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

    // The photographs of the run's states, kept with the build's other
    // screenshots.
    void KeepScreenshots(const std::string& folder, const std::string& run)
    {
        const std::string kept = TestPaths::Built("screenshots");
        fs::create_directories(kept);
        for (const fs::directory_entry& entry : fs::directory_iterator(folder + "/out"))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), kept + "/match-" + run + "-" + entry.path().filename().string(),
                              fs::copy_options::overwrite_existing);
    }

    // Until the driver ends (a whole match takes a few minutes at most),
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
    const std::string folder = MakeFolder("hotseat");
    std::unique_ptr<ScreenProgram> program = StartDriver(folder, {"hotseat", folder + "/out"});
    ASSERT_TRUE(program->IsStarted());
    const std::map<std::string, int> result = ExpectPlayedToTheEnd(*program, folder, "hotseat");
    // The axis only ends its turns here: the first infantry's city is taken.
    EXPECT_EQ(1, Value(result, "captured"));
}

TEST(BattleMatchTest, OverTheNetworkBothEndAlike)
{
    const std::string hostFolder = MakeFolder("host");
    const std::string guestFolder = MakeFolder("guest");
    const std::string portFile = hostFolder + "/port.txt";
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
