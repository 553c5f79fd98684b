#include "frontend/choose_versus_map_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/versus_menu_screen.h"
#include "game/mission_info.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/gui.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "support/scoped_working_folder.h"
#include "support/screen/game_folder.h"
#include "support/screen/gui_driver.h"
#include "support/screen/screen_services.h"
#include "support/screen/screen_test.h"
#include "support/sanitizer_build.h"
#include "support/test_paths.h"
#include "support/versus_mission.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/resource.h>

namespace
{
    namespace fs = std::filesystem;

    // The screens of a match are drawn in this process too, to know where
    // the program puts its controls.
    ::testing::Environment* const gDisplay = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());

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

    // How a process handles a signal.
    enum class Handling
    {
        BY_DEFAULT,
        IGNORED,
        CAUGHT
    };

    const char* NameOf(Handling handling)
    {
        switch (handling)
        {
        case Handling::BY_DEFAULT:
            return "left to the system";
        case Handling::IGNORED:
            return "ignored";
        case Handling::CAUGHT:
            return "caught by a handler of its own";
        }
        return "?";
    }

    // The signals of a fault, and SIGQUIT, which a player sends from the
    // keyboard for a core file.
    const int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

    // Signals whose handling the program sets itself, against which each
    // reading of the masks is held: a reading that took the wrong bits, or
    // the bits of one signal for every signal, sees these wrong too.
    struct KnownHandling
    {
        int signal;
        Handling handling;
        const char* why;
    };
    const KnownHandling KNOWN_HANDLING[] = {
        {SIGPIPE, Handling::IGNORED, "by the start-up: a network peer that went away fails a write instead"},
        {SIGTERM, Handling::CAUGHT, "by SDL, which makes it a quit event"},
    };

    // The masks of /proc/<pid>/status at one moment: the signals ignored
    // ("SigIgn") and those caught by a handler of the process's own
    // ("SigCgt"), signal n at bit n - 1.
    class SignalMasks
    {
    public:
        // False when either mask could not be read.
        bool Read(pid_t pid)
        {
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            bool ignored = false;
            bool caught = false;
            std::string line;
            while (std::getline(status, line))
            {
                ignored = ignored || ReadMask(line, "SigIgn:", mIgnored);
                caught = caught || ReadMask(line, "SigCgt:", mCaught);
            }
            return ignored && caught;
        }

        Handling Of(int signal) const
        {
            if (IsSet(mCaught, signal))
                return Handling::CAUGHT;
            return IsSet(mIgnored, signal) ? Handling::IGNORED : Handling::BY_DEFAULT;
        }

    private:
        static bool ReadMask(const std::string& line, const std::string& name, unsigned long long& mask)
        {
            if (line.rfind(name, 0) != 0)
                return false;
            mask = std::stoull(line.substr(name.size()), nullptr, 16);
            return true;
        }

        static bool IsSet(unsigned long long mask, int signal) { return (mask >> (signal - 1)) & 1; }

        unsigned long long mIgnored = 0;
        unsigned long long mCaught = 0;
    };

    // One reading of the process's masks, held against the signals of
    // known handling, shows every fault signal left to the system. A
    // handler that ends by raising its signal again would still end the
    // program with the signal's status, after running whatever it runs:
    // only the mask shows it.
    ::testing::AssertionResult LeavesFaultsToTheSystem(pid_t pid, const std::string& where)
    {
        SignalMasks masks;
        if (!masks.Read(pid))
            return ::testing::AssertionFailure() << "no signal masks in /proc/" << pid << "/status " << where;
        std::ostringstream wrong;
        for (const KnownHandling& known : KNOWN_HANDLING)
        {
            if (masks.Of(known.signal) != known.handling)
            {
                wrong << "\n  SIG" << sigabbrev_np(known.signal) << " reads as " << NameOf(masks.Of(known.signal))
                      << " where it is " << NameOf(known.handling) << " (" << known.why
                      << "): the masks are misread";
            }
        }
        for (const int signal : FAULT_SIGNALS)
        {
            if (masks.Of(signal) != Handling::BY_DEFAULT)
                wrong << "\n  SIG" << sigabbrev_np(signal) << " is " << NameOf(masks.Of(signal));
        }
        if (wrong.str().empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the program's handling of signals " << where << ":" << wrong.str();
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
// signals, which its masks in /proc show. The signals are sent from
// outside, as the system sends them on a fault; no core file is written.
TEST(ProgramTest, AFaultEndsTheProgramWithItsSignal)
{
#ifdef CORVELLAN_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reports a fault and exits with its own status";
#endif
    const NoCoreFiles noCore;
    ASSERT_TRUE(noCore.IsSet());
    const std::string folder = MakeSmallGameFolder("program-fault", GAME_PROGRAM);
    for (const int signal : FAULT_SIGNALS)
    {
        SCOPED_TRACE(strsignal(signal));
        ScreenProgram program({folder + "/corvellan", {}, {}, ""});
        ASSERT_TRUE(program.IsStarted());
        ASSERT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();
        ASSERT_TRUE(LeavesFaultsToTheSystem(program.GetPid(), "on its first screen"));
        program.SendSignal(signal);
        // Only a last guard: a signal with no handler ends the program at once.
        ASSERT_TRUE(program.WaitForExit(20000));
        EXPECT_EQ(128 + signal, program.GetExitStatus()) << program.GetErrorOutput();
        EXPECT_EQ("", program.GetOutput());
    }
}

namespace
{
    // A screen as drawn in this process, and the part of it that tells it
    // apart.
    struct Look
    {
        Picture picture;
        Box box;
    };

    // The way from the main menu into a match against the computer, as the
    // program lays it out from the same content: each screen, and where
    // its controls stand.
    struct WayIntoAMatch
    {
        Look mainMenu;
        Box versusItem;
        Look versusMenu;
        Box newVersusItem;
        Look chooser;
        Box skirmishItem;
        Box computerButton;
        Box startButton;
        // Lit only while the side played here may end its turn: the match
        // is under way.
        Look battle;
    };

    // Where the pointer rests between clicks: over nothing that lights up.
    const int REST_X = 1020;
    const int REST_Y = 760;

    // Starts, and stops again, the services of the program in this process
    // on the content the build made, to draw the screens that the program
    // will show.
    class ProgramInAMatchTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
#ifdef CORVELLAN_ADDRESS_SANITIZER
            GTEST_SKIP() << "AddressSanitizer catches the fault signals itself";
#endif
            mFolder = MakeGameFolder("program-in-a-match", GAME_PROGRAM);
            mWorkingFolder.reset(new ScopedWorkingFolder(mFolder));
            ASSERT_TRUE(ScreenServices::StartAll(ScreenServices::WITH_CARDS));
            ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(REST_X, REST_Y));
            mDriver.reset(new GuiDriver());
            mDriver->Attach();
        }

        void TearDown() override
        {
            mDriver.reset();
            ScreenServices::StopAll();
            mWorkingFolder.reset();
        }

        // Shows the screen here until it has settled and keeps its picture,
        // then clears the screens.
        Picture Draw(Widget* screen, const std::string& name)
        {
            if (screen)
                Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(screen);
            mDriver->RunFrames(3);
            const Picture picture = mDriver->Shoot("program-in-a-match-reference-" + name);
            Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
            mDriver->RunFrames(2);
            return picture;
        }

        void DrawWay(WayIntoAMatch& way)
        {
            Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
            MainMenuScreen* mainMenu = new MainMenuScreen();
            way.mainMenu.box = BoxOf(mainMenu->GetMenuGroup());
            way.versusItem = BoxOf(mainMenu->GetMenu()->GetItemWidget(MainMenuScreen::VERSUS_ID));
            way.mainMenu.picture = Draw(mainMenu, "main-menu");

            VersusMenuScreen* versusMenu = new VersusMenuScreen();
            way.versusMenu.box = BoxOf(versusMenu->GetMenu());
            way.newVersusItem = BoxOf(versusMenu->GetMenu()->GetItemWidget(VersusMenuScreen::NEW_VERSUS_ID));
            way.versusMenu.picture = Draw(versusMenu, "versus-menu");

            ChooseVersusMapScreen* chooser = new ChooseVersusMapScreen(false);
            int skirmish = -1;
            for (int row = 0; row < chooser->GetRowCount(); ++row)
            {
                if (chooser->GetMission(row)->GetName() == "Skirmish")
                    skirmish = row;
            }
            ASSERT_GE(skirmish, 0) << "no Skirmish among the versus missions";
            ASSERT_LT(skirmish, static_cast<int>(ChooseVersusMapScreen::VISIBLE_ROW_COUNT));
            way.chooser.box = BoxOf(chooser->GetMissionMenu());
            way.skirmishItem = BoxOf(chooser->GetMissionMenu()->GetItemWidget(skirmish));
            // The opponents in their order: computer, remote, hotseat.
            way.computerButton = BoxOf(chooser->GetOpponentGroup()->GetChild(0));
            way.startButton = BoxOf(chooser->GetStartButton());
            way.chooser.picture = Draw(chooser, "chooser");

            Gui::GetSingleton()->HideMenuScene();
            GameView* view =
                new GameView(LoadShippedVersusMission("skirmish", Player::TYPE_LOCAL_USER, Player::TYPE_CPU), true);
            const SideBarWidget* sideBar = view->GetSideBarWidget();
            ASSERT_TRUE(mDriver->RunFramesUntil([&] {
                return view->IsWipeComplete() && view->GetCamera()->IsAtDest() && sideBar->GetSlideProgress() >= 1.0f &&
                       dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) &&
                       !sideBar->GetEndTurnButton()->IsDisabled();
            })) << "the allies' turn did not come here";
            way.battle.box = BoxOf(sideBar->GetEndTurnButton());
            way.battle.picture = Draw(nullptr, "battle");
        }

        // Waits until the program shows the look's part as drawn here, and
        // keeps that screenshot.
        static ::testing::AssertionResult WaitToSee(ScreenProgram& program, const Look& look, const std::string& name)
        {
            const Box& box = look.box;
            Picture shot;
            const bool shown = WaitUntil(
                [&] {
                    shot = program.TakeScreenshot();
                    return ShareAlike(shot, look.picture, box.x, box.y, box.w, box.h, 24) >= 0.97;
                },
                60000, 50);
            shot.SavePng(ScreenshotPath("program-in-a-match-" + name));
            if (shown)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "no " << name << ", see screenshots/program-in-a-match-" << name
                                                 << ".png";
        }

        // Clicks the middles of the boxes, the pointer coming to rest after each.
        static bool Click(ScreenProgram& program, const std::vector<Box>& boxes)
        {
            for (const Box& box : boxes)
            {
                if (!program.GetInput().ClickAt(box.x + box.w / 2, box.y + box.h / 2) ||
                    !program.GetInput().MouseMove(REST_X, REST_Y))
                    return false;
            }
            return true;
        }

        std::string mFolder;
        std::unique_ptr<ScopedWorkingFolder> mWorkingFolder;
        std::unique_ptr<GuiDriver> mDriver;
    };
}

// The first screen shows only what the start-up set up: a match brings in
// more (the match's screens and sounds, the computer player), any of which
// could set a handler. So the masks are read again once a match against the
// computer is under way, reached as a player reaches it, and a fault there
// still ends the program with its signal.
TEST_F(ProgramInAMatchTest, AFaultInAMatchEndsTheProgramWithItsSignal)
{
    const NoCoreFiles noCore;
    ASSERT_TRUE(noCore.IsSet());
    WayIntoAMatch way;
    ASSERT_NO_FATAL_FAILURE(DrawWay(way));

    ScreenProgram program({mFolder + "/corvellan", {}, {}, mFolder});
    ASSERT_TRUE(program.IsStarted());
    ASSERT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();
    ASSERT_TRUE(program.GetInput().MouseMove(REST_X, REST_Y));
    ASSERT_TRUE(WaitToSee(program, way.mainMenu, "main-menu"));
    // The start-up is over.
    ASSERT_TRUE(LeavesFaultsToTheSystem(program.GetPid(), "on the main menu"));
    ASSERT_TRUE(Click(program, {way.versusItem}));
    ASSERT_TRUE(WaitToSee(program, way.versusMenu, "versus-menu"));
    ASSERT_TRUE(Click(program, {way.newVersusItem}));
    ASSERT_TRUE(WaitToSee(program, way.chooser, "chooser"));
    ASSERT_TRUE(Click(program, {way.skirmishItem, way.computerButton, way.startButton}));
    ASSERT_TRUE(WaitToSee(program, way.battle, "battle"));
    ASSERT_TRUE(LeavesFaultsToTheSystem(program.GetPid(), "in a match"));

    program.SendSignal(SIGSEGV);
    // Only a last guard: a signal with no handler ends the program at once.
    ASSERT_TRUE(program.WaitForExit(20000));
    EXPECT_EQ(128 + SIGSEGV, program.GetExitStatus()) << program.GetErrorOutput();
    EXPECT_EQ("", program.GetOutput());
}
