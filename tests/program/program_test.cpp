#include "support/screen/game_folder.h"
#include "support/screen/screen_test.h"
#include "support/sanitizer_build.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace
{
    namespace fs = std::filesystem;

    // A folder laid out as an installed game: a link to the program beside
    // a small data/ with the shipped tables and card texts and a 32 x 32
    // pointer picture of one colour.
    std::string MakeSmallGameFolder(const std::string& name, const std::string& program)
    {
        const std::string folder = TestPaths::MakeScratchFolder(name);
        fs::create_directories(folder + "/data/gui/mouse_pointers");
        fs::create_directories(folder + "/data/savegames");
        LinkProgram(folder, program);
        LinkDataFiles(folder, {"tables.txt", "cards.txt"});
        Picture pointer(32, 32);
        pointer.FillRect(0, 0, 32, 32, 255, 0, 255);
        EXPECT_TRUE(pointer.SavePng(folder + "/data/gui/mouse_pointers/default.png"));
        return folder;
    }

    // Starts the game of the folder, ends it by SIGTERM once its window is
    // up (the quit waits for the end of start-up), checks that it ended well and
    // gives what it printed.
    std::string StartAndTerminate(const std::string& folder)
    {
        ScreenProgram program({folder + "/corvellan", {}, {}, ""});
        EXPECT_TRUE(program.IsStarted());
        EXPECT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();
        program.Terminate();
        EXPECT_TRUE(program.WaitForExit());
        EXPECT_EQ(0, program.GetExitStatus()) << program.GetErrorOutput();
        return program.GetOutput();
    }

    // Whether the process has a handler of its own for the signal: its
    // "SigCgt" mask in /proc. False when that could not be read.
    bool CatchesSignal(pid_t pid, int signal, bool& caught)
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line))
        {
            if (line.rfind("SigCgt:", 0) != 0)
                continue;
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            caught = (mask >> (signal - 1)) & 1;
            return true;
        }
        return false;
    }

    // No core files while it lives, whichever way the test ends: the limit
    // it found is put back.
    class NoCoreFiles
    {
    public:
        NoCoreFiles() : mSet(getrlimit(RLIMIT_CORE, &mOld) == 0)
        {
            if (!mSet)
                return;
            const rlimit none = {0, mOld.rlim_max};
            mSet = setrlimit(RLIMIT_CORE, &none) == 0;
        }
        ~NoCoreFiles()
        {
            if (mSet)
                setrlimit(RLIMIT_CORE, &mOld);
        }
        bool IsSet() const { return mSet; }

    private:
        NoCoreFiles(const NoCoreFiles&) = delete;
        NoCoreFiles& operator=(const NoCoreFiles&) = delete;

        rlimit mOld;
        bool mSet;
    };

    struct FailureCase
    {
        const char* label;
        std::map<std::string, std::string> environment;
        const char* missing;
        bool withoutNetwork;
        std::string output;
        // A file of the folder replaced by its first half.
        const char* cutShort = "";
    };

    class StartUpFailureTest : public ::testing::TestWithParam<FailureCase>
    {
    };
}

TEST_P(StartUpFailureTest, PrintsItsLineAndEndsWithStatusOne)
{
    const FailureCase& c = GetParam();
    const std::string folder = MakeSmallGameFolder(std::string("program-") + c.label,
                                                   c.withoutNetwork ? WITHOUT_NETWORK_PROGRAM : GAME_PROGRAM);
    if (*c.missing)
        fs::remove(folder + "/" + c.missing);
    if (*c.cutShort)
    {
        const std::string path = folder + "/" + c.cutShort;
        const std::string whole = TestPaths::ReadWholeFile(path);
        fs::remove(path);
        TestPaths::WriteWholeFile(path, whole.substr(0, whole.size() / 2));
    }
    ScreenProgram program({folder + "/corvellan", {}, c.environment, ""});
    ASSERT_TRUE(program.IsStarted());
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(c.output, program.GetOutput());
    EXPECT_EQ(1, program.GetExitStatus()) << program.GetErrorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartUpFailureTest,
    ::testing::Values(
        // SDL's own reason comes first.
        FailureCase{"no_display", {{"SDL_VIDEODRIVER", "nosuchdriver"}}, "", false,
                    "No available video device\nRenderSys could not be initialized.\n"},
        FailureCase{"no_audio", {{"SDL_AUDIODRIVER", "nosuchdriver"}}, "", false,
                    "AudioSys could not be initialized.\n"},
        FailureCase{"no_card_texts", {}, "data/cards.txt", false, "CardFactory initialization failed.\n"},
        FailureCase{"no_tables", {}, "data/tables.txt", false, "GameTables initialization failed.\n"},
        // Half the tables would leave the rest of the unit values 0.
        FailureCase{"cut_tables", {}, "", false, "GameTables initialization failed.\n", "data/tables.txt"},
        // Networking failing lets start-up finish, then ends the program
        // without a frame.
        FailureCase{"no_network", {}, "", true, "SDLNet could not be initialized.\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

TEST(ProgramTest, RunsFromAnotherFolderDrawsItsPointerAndEndsOnSigterm)
{
    const std::string folder = MakeSmallGameFolder("program-normal", GAME_PROGRAM);
    // Started from elsewhere by its path: it reads the data/ beside it.
    const std::string elsewhere = TestPaths::MakeScratchFolder("program-elsewhere");
    ScreenProgram program({folder + "/corvellan", {}, {}, elsewhere});
    ASSERT_TRUE(program.IsStarted());
    ASSERT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();

    ASSERT_TRUE(program.GetInput().MouseMove(600, 400));
    const Rgb magenta = {255, 0, 255};
    Picture shot;
    const bool drawn = WaitUntil(
        [&] {
            shot = program.TakeScreenshot();
            return shot.IsNear(600, 400, magenta, 8);
        },
        60000, 50);
    shot.SavePng(ScreenshotPath("program-pointer"));
    ASSERT_TRUE(drawn) << "screenshots/program-pointer.png";
    // Centred on the pointer: 600 - 16 = 584 to 615.
    EXPECT_TRUE(RegionNear(shot, 584, 384, 32, 32, magenta, 8));
    EXPECT_TRUE(RegionNear(shot, 583, 384, 1, 32, Rgb{0, 0, 0}, 8));
    EXPECT_TRUE(RegionNear(shot, 616, 384, 1, 32, Rgb{0, 0, 0}, 8));
    EXPECT_TRUE(RegionNear(shot, 584, 383, 32, 1, Rgb{0, 0, 0}, 8));
    EXPECT_TRUE(RegionNear(shot, 584, 416, 32, 1, Rgb{0, 0, 0}, 8));

    // The pointer follows the mouse.
    ASSERT_TRUE(program.GetInput().MouseMove(100, 700));
    EXPECT_TRUE(WaitUntil([&] { return program.TakeScreenshot().IsNear(100, 700, magenta, 8); }, 60000, 50));

    program.Terminate();
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(0, program.GetExitStatus()) << program.GetErrorOutput();
    EXPECT_EQ("", program.GetOutput());
}

// Saves go into data/savegames/ and its versus/ and campaign/ folders. A
// folder deleted by hand is made again at start-up, so that saving works;
// what a save cut off by the end of its program left beside its file is
// cleared, and nothing else.
TEST(ProgramTest, StartUpMakesTheSaveFoldersAndClearsLeftoverTemporaries)
{
    const std::string folder = MakeSmallGameFolder("program-save-folders", GAME_PROGRAM);
    const std::string saves = folder + "/data/savegames/";
    // No process has so high an id, so the save that left these is over.
    const std::string leftover = saves + "game_settings.dat.tmp-99999999-0";
    const std::string kept = saves + "notes.tmp";
    TestPaths::WriteWholeFile(leftover, "cut off");
    TestPaths::WriteWholeFile(kept, "mine");

    EXPECT_EQ("", StartAndTerminate(folder));
    EXPECT_TRUE(fs::is_directory(saves + "versus"));
    EXPECT_TRUE(fs::is_directory(saves + "campaign"));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ("mine", TestPaths::ReadWholeFile(kept));
}

// A save folder that cannot be made is told once; the game still runs.
TEST(ProgramTest, SaveFoldersThatCannotBeMadeAreToldOnce)
{
    const std::string folder = MakeSmallGameFolder("program-no-save-folders", GAME_PROGRAM);
    fs::remove(folder + "/data/savegames");
    TestPaths::WriteWholeFile(folder + "/data/savegames", "a file where the folder belongs");

    EXPECT_EQ("The save folders could not be made; nothing can be saved.\n", StartAndTerminate(folder));
}

// A fault ends the program with its own signal, at once: no handler runs
// after it, since one that frees memory or shuts the display down can wait
// forever on a lock of a heap the fault left broken (a frozen window that
// SIGTERM no longer ends). So the program must not even catch these
// signals: a handler that ends in the signal's own action would still pass
// the exit status below, after running whatever it runs. The signals are
// sent from outside, as the system sends them on a fault; no core file is
// written.
TEST(ProgramTest, AFaultEndsTheProgramWithItsSignal)
{
#ifdef CORVELLAN_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reports a fault and exits with its own status";
#endif
    const NoCoreFiles noCore;
    ASSERT_TRUE(noCore.IsSet());
    const std::string folder = MakeSmallGameFolder("program-fault", GAME_PROGRAM);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT})
    {
        SCOPED_TRACE(strsignal(signal));
        ScreenProgram program({folder + "/corvellan", {}, {}, ""});
        ASSERT_TRUE(program.IsStarted());
        ASSERT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();
        bool caught = false;
        ASSERT_TRUE(CatchesSignal(program.GetPid(), signal, caught));
        if (caught)
        {
            ADD_FAILURE() << "the program has a handler of its own for the signal";
            continue;
        }
        program.SendSignal(signal);
        // Only a last guard: a signal with no handler ends the program at once.
        ASSERT_TRUE(program.WaitForExit(20000));
        EXPECT_EQ(128 + signal, program.GetExitStatus()) << program.GetErrorOutput();
        EXPECT_EQ("", program.GetOutput());
    }
}
