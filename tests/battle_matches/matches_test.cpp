#include "support/screen/screen_test.h"
#include "support/test_paths.h"

#include "game/game_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

    // A program's own folder: the driver beside the built content, and the
    // settings file of the top game speed, so the banners and walks are
    // short (the player still skips the banners with Space).
    std::string MakeFolder(const std::string& name)
    {
        const std::string folder = TestPaths::MakeScratchFolder("match-" + name);
        fs::create_directories(folder + "/data");
        for (const auto& entry : fs::directory_iterator(TestPaths::Built("data")))
        {
            const std::string entryName = entry.path().filename().string();
            if (entryName != "savegames")
                fs::create_symlink(fs::canonical(entry.path()), folder + "/data/" + entryName);
        }
        fs::create_directories(folder + "/data/savegames");
        fs::create_directories(folder + "/out");
        fs::create_symlink(MATCH_DRIVER, folder + "/battle_match_driver");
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
        options.program = folder + "/battle_match_driver";
        options.arguments = arguments;
        options.workingFolder = folder;
        return std::unique_ptr<ScreenProgram>(new ScreenProgram(options));
    }

    // Until the driver ends (a whole match takes a few minutes at most),
    // then what it reported.
    void ExpectPlayedToTheEnd(ScreenProgram& program, const std::string& folder)
    {
        ASSERT_TRUE(program.WaitForExit(600000)) << "the match never ended";
        EXPECT_EQ(0, program.GetExitStatus()) << program.GetErrorOutput();
        const std::map<std::string, int> result = ReadResult(folder);
        EXPECT_EQ(1, result.count("over") ? result.at("over") : 0) << "no mission end";
        EXPECT_EQ(0, result.count("failures") ? result.at("failures") : -1);
        EXPECT_GT(result.count("actions") ? result.at("actions") : 0, 10);
    }
}

TEST(BattleMatchTest, HotseatToTheMissionEnd)
{
    const std::string folder = MakeFolder("hotseat");
    std::unique_ptr<ScreenProgram> program = StartDriver(folder, {"hotseat", folder + "/out"});
    ASSERT_TRUE(program->IsStarted());
    ExpectPlayedToTheEnd(*program, folder);
    // The axis only ends its turns here, so the infantry's city is taken.
    EXPECT_EQ(1, ReadResult(folder)["captured"]);
}

TEST(BattleMatchTest, AgainstTheComputerToTheMissionEnd)
{
    const std::string folder = MakeFolder("cpu");
    std::unique_ptr<ScreenProgram> program = StartDriver(folder, {"cpu", folder + "/out"});
    ASSERT_TRUE(program->IsStarted());
    ExpectPlayedToTheEnd(*program, folder);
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
    ExpectPlayedToTheEnd(*host, hostFolder);
    ExpectPlayedToTheEnd(*guest, guestFolder);
    for (const char* block : {"match.bin", "players.bin"})
    {
        SCOPED_TRACE(block);
        const std::string hostBytes = TestPaths::ReadWholeFile(hostFolder + "/out/" + block);
        EXPECT_FALSE(hostBytes.empty());
        EXPECT_TRUE(hostBytes == TestPaths::ReadWholeFile(guestFolder + "/out/" + block)) << "the two ends differ";
    }
}
