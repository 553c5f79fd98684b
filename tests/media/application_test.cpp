#include "media_fixture.h"

#include "application/application.h"
#include "application/frame_observer.h"
#include "audio/audio_sys.h"
#include "gui/group_widget.h"
#include "gui/gui.h"
#include "gui/widget.h"
#include "rendering/animation_manager.h"
#include "rendering/debug_text.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/screen/game_folder.h"
#include "support/test_paths.h"
#include "test_sounds.h"
#include "utils/program_clock.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace
{
    namespace fs = std::filesystem;

    // A folder laid out as the game's: the program's place (nothing there;
    // start-up is called in this process) and a data/ holding the shipped
    // tables and card texts, and what each test adds.
    class ApplicationTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Start-up opens the display itself, with empty caches.
            RenderSys::ShutDown();
            const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string("app-") + info->name();
            for (char& c : name)
            {
                if (c == '/')
                    c = '-';
            }
            mFolder = TestPaths::MakeScratchFolder(name);
            fs::create_directories(mFolder + "/data/savegames");
            LinkDataFiles(mFolder, {"tables.txt", "cards.txt"});
            mPrevious = fs::current_path().string();
        }

        void TearDown() override
        {
            Application::ShutDown();
            std::error_code error;
            fs::current_path(mPrevious, error);
        }

        std::string PathOf(const std::string& relative)
        {
            const std::string path = mFolder + "/" + relative;
            fs::create_directories(fs::path(path).parent_path());
            return path;
        }

        // Start-up with no arguments, from the folder: the working folder
        // stays as it is.
        bool StartUpHere(const Application::FirstScreenMaker& firstScreen = Application::FirstScreenMaker())
        {
            fs::current_path(mFolder);
            return Application::StartUp(0, nullptr, firstScreen);
        }

        std::string mFolder;
        std::string mPrevious;
    };
}

TEST_F(ApplicationTest, WithoutArgumentsTheWorkingFolderStays)
{
    ASSERT_TRUE(StartUpHere());
    EXPECT_EQ(fs::canonical(mFolder), fs::current_path());
}

TEST_F(ApplicationTest, AGoneNetworkPeerEndsNoProcess)
{
    // Writing to a socket whose peer has gone raises SIGPIPE, which would
    // end the game in the middle of a network match.
    ASSERT_TRUE(StartUpHere());
    struct sigaction action = {};
    ASSERT_EQ(0, sigaction(SIGPIPE, nullptr, &action));
    EXPECT_EQ(SIG_IGN, action.sa_handler);
}

TEST_F(ApplicationTest, RunByAPathItWorksInTheProgramsFolder)
{
    const std::string elsewhere = TestPaths::MakeScratchFolder("app-elsewhere");
    fs::current_path(elsewhere);
    std::string program = mFolder + "/corvellan";
    char* argv[] = {&program[0], nullptr};
    // The card texts and tables are found beside the program.
    ASSERT_TRUE(Application::StartUp(1, argv, Application::FirstScreenMaker()));
    EXPECT_EQ(fs::canonical(mFolder), fs::current_path());
}

TEST_F(ApplicationTest, TheStoredVolumesReachTheMixer)
{
    // Music 7, sounds 9, speed 50, difficulty 1, big-endian.
    TestPaths::WriteWholeFile(PathOf("data/savegames/game_settings.dat"),
                              std::string("\0\0\0\x07\0\0\0\x09\0\0\0\x32\0\0\0\x01", 16));
    ASSERT_TRUE(StartUpHere());
    EXPECT_EQ(7, Mix_VolumeMusic(-1));
    EXPECT_EQ(9, AudioSys::GetSingleton()->GetSoundVolume());
}

TEST_F(ApplicationTest, TheFirstScreenIsMadeOnceTheGuiAndSoundExist)
{
    int made = 0;
    ASSERT_TRUE(StartUpHere([&] {
        ++made;
        EXPECT_TRUE(Gui::GetSingleton());
        EXPECT_TRUE(AudioSys::GetSingleton());
        EXPECT_TRUE(RenderSys::GetSingleton());
    }));
    EXPECT_EQ(1, made);
}

struct LoadingCase
{
    const char* label;
    bool picture;
};

class LoadingPictureTest : public ApplicationTest, public ::testing::WithParamInterface<LoadingCase>
{
};

TEST_P(LoadingPictureTest, IsCentredByIntegerHalving)
{
    if (GetParam().picture)
    {
        ASSERT_TRUE(Filled(101, 51, 200, 150, 100).SavePng(PathOf("data/gui/loading.png")));
    }
    ASSERT_TRUE(StartUpHere());
    const Picture shown = CaptureShownFrame();
    shown.SavePng(ScreenshotPath(std::string("app-loading-") + GetParam().label));
    const Rgb plate = {200, 150, 100};
    const Rgb black = {0, 0, 0};
    if (GetParam().picture)
    {
        // (1024 - 101) / 2 = 461 and (768 - 51) / 2 = 358.
        EXPECT_TRUE(RegionNear(shown, 461, 358, 101, 51, plate, 2));
        EXPECT_TRUE(RegionNear(shown, 460, 358, 1, 51, black, 0));
        EXPECT_TRUE(RegionNear(shown, 562, 358, 1, 51, black, 0));
        EXPECT_TRUE(RegionNear(shown, 461, 357, 101, 1, black, 0));
        EXPECT_TRUE(RegionNear(shown, 461, 409, 101, 1, black, 0));
    }
    else
    {
        EXPECT_TRUE(RegionNear(shown, 0, 0, 1024, 768, black, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Start, LoadingPictureTest,
                         ::testing::Values(LoadingCase{"shown", true}, LoadingCase{"missing", false}),
                         [](const ::testing::TestParamInfo<LoadingCase>& info) { return info.param.label; });

TEST_F(ApplicationTest, EveryAnimationAndPictureIsCachedUnderItsFoundPath)
{
    TestPaths::WriteWholeFile(PathOf("data/units/tank/idle.anim"), "idle_1.png 6\n");
    TestPaths::WriteWholeFile(PathOf("data/units/broken.anim"), "idle_1.png x\n");
    ASSERT_TRUE(Filled(4, 4, 1, 2, 3).SavePng(PathOf("data/units/tank/idle_1.png")));
    ASSERT_TRUE(Filled(4, 4, 1, 2, 3).SavePng(PathOf("data/gui/button.png")));
    ASSERT_TRUE(StartUpHere());
    // Gone from the disk: only the cache can answer now.
    fs::remove_all(mFolder + "/data/units");
    fs::remove_all(mFolder + "/data/gui");

    AnimationManager* animations = RenderSys::GetSingleton()->GetAnimationManager();
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    EXPECT_TRUE(animations->GetAnimation("data/units/tank/idle.anim"));
    EXPECT_TRUE(images->GetImage("data/units/tank/idle_1.png"));
    EXPECT_TRUE(images->GetImage("data/gui/button.png"));
    // A file that failed is remembered as failed, even once repaired.
    TestPaths::WriteWholeFile(PathOf("data/units/broken.anim"), "idle_1.png 6\n");
    EXPECT_EQ(nullptr, animations->GetAnimation("data/units/broken.anim"));
    // Another spelling of a path is another file to the caches.
    EXPECT_EQ(nullptr, images->GetImage("./data/gui/button.png"));
    EXPECT_EQ(nullptr, animations->GetAnimation("data//units/tank/idle.anim"));
}

struct FailureCase
{
    const char* label;
    const char* missing;
    const char* line;
};

class StartUpFailureTest : public ApplicationTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(StartUpFailureTest, ShutsDownWhatHadStarted)
{
    fs::remove(mFolder + "/" + GetParam().missing);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(StartUpHere());
    const int status = Application::ShutDown();
    EXPECT_EQ(std::string(GetParam().line) + "\n", ::testing::internal::GetCapturedStdout());
    EXPECT_EQ(1, status);
    // Full-screen mode and the grab end with the display.
    EXPECT_EQ(nullptr, RenderSys::GetSingleton());
    EXPECT_EQ(nullptr, AudioSys::GetSingleton());
    EXPECT_EQ(nullptr, Gui::GetSingleton());
    EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_EVERYTHING));
}

INSTANTIATE_TEST_SUITE_P(Missing, StartUpFailureTest,
                         ::testing::Values(FailureCase{"cards", "data/cards.txt", "CardFactory initialization failed."},
                                           FailureCase{"tables", "data/tables.txt",
                                                       "GameTables initialization failed."}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.label; });

namespace
{
    // What the window system does while the loop runs, pushed from SDL's
    // timer thread, and what the test saw of it.
    struct Script
    {
        std::atomic<Uint32> lostAt{0};
        std::atomic<Uint32> regainedAt{0};
        std::atomic<Uint32> quitAt{0};
        std::atomic<int> musicPausedWhileAway{-1};
        // Frames updated so far, and how many there were when the focus
        // came back.
        std::atomic<size_t> frames{0};
        std::atomic<size_t> framesBeforeRegain{0};
    };

    Script gScript;

    void PushFocus(Uint8 gain)
    {
        SDL_Event event = {};
        event.type = SDL_ACTIVEEVENT;
        event.active.state = SDL_APPINPUTFOCUS;
        event.active.gain = gain;
        SDL_PushEvent(&event);
    }

    // First call: the focus goes; 350 ms later it comes back.
    Uint32 LoseAndRegainFocus(Uint32, void*)
    {
        if (gScript.lostAt == 0)
        {
            gScript.lostAt = SDL_GetTicks();
            PushFocus(0);
            return 350;
        }
        gScript.musicPausedWhileAway = Mix_PausedMusic();
        gScript.framesBeforeRegain = gScript.frames.load();
        gScript.regainedAt = SDL_GetTicks();
        PushFocus(1);
        return 0;
    }

    // The focus goes, and the player quits while it is away.
    Uint32 LoseFocusAndQuit(Uint32, void*)
    {
        gScript.quitAt = SDL_GetTicks();
        PushFocus(0);
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return 0;
    }

    class Recorder : public FrameObserver
    {
    public:
        struct Frame
        {
            float dt;
            Uint32 time;
            bool paused;
            bool musicPaused;
            bool shown;
        };

        void FrameUpdated(float dt) override
        {
            mFrames.push_back(
                Frame{dt, SDL_GetTicks(), Gui::GetSingleton()->IsPaused(), Mix_PausedMusic() != 0, false});
            gScript.frames = mFrames.size();
            if (mFrames.size() == 5)
                SDL_AddTimer(20, LoseAndRegainFocus, nullptr);
            if (gScript.regainedAt != 0 && !mLeaving && mFrames.back().time > gScript.regainedAt + 100)
            {
                mLeaving = true;
                SDL_AddTimer(20, LoseFocusAndQuit, nullptr);
            }
        }

        void FrameShown() override
        {
            ++mShown;
            if (!mFrames.empty())
                mFrames.back().shown = true;
        }

        std::vector<Frame> mFrames;
        size_t mShown = 0;
        bool mLeaving = false;
    };
}

TEST_F(ApplicationTest, TheLoopStandsStillWhileTheFocusIsAway)
{
    const std::string music = PathOf("data/music/menu.wav");
    WriteConstantWav(music, 3.0f, 1000);
    ASSERT_TRUE(StartUpHere([&] { AudioSys::GetSingleton()->PlayMusic(music, true); }));
    gScript.lostAt = gScript.regainedAt = gScript.quitAt = 0;
    gScript.frames = gScript.framesBeforeRegain = 0;
    Recorder recorder;
    Application::RunFrameLoop(&recorder);

    ASSERT_NE(0u, gScript.lostAt.load());
    ASSERT_NE(0u, gScript.regainedAt.load());
    ASSERT_NE(0u, gScript.quitAt.load());
    const std::vector<Recorder::Frame>& frames = recorder.mFrames;
    // Only frames updated are drawn, each at most once; an idle one not
    // always.
    size_t shownFrames = 0;
    for (const Recorder::Frame& frame : frames)
        shownFrames += frame.shown;
    EXPECT_EQ(shownFrames, recorder.mShown);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_GE(frames[i].dt, 0.016f) << i;
        EXPECT_LE(frames[i].dt, 0.066f) << i;
        EXPECT_FALSE(frames[i].musicPaused) << i;
    }
    // Away: the music pauses, and no frame runs; a frame that runs sees the
    // pause flag it was run under, which is set only for the last one.
    EXPECT_EQ(1, gScript.musicPausedWhileAway.load());
    // Back: the first frame takes the longest step, the music plays again.
    const size_t firstBack = gScript.framesBeforeRegain;
    ASSERT_GE(firstBack, 5u);
    ASSERT_LT(firstBack, frames.size());
    EXPECT_FLOAT_EQ(0.066f, frames[firstBack].dt);
    EXPECT_FALSE(frames[firstBack].musicPaused);
    // Regaining the focus is input: its frame is drawn at once.
    EXPECT_TRUE(frames[firstBack].shown);
    EXPECT_GE(frames[firstBack].time, gScript.regainedAt.load());
    // Quitting while away runs exactly one more frame, the last.
    size_t pausedFrames = 0;
    for (const Recorder::Frame& frame : frames)
        pausedFrames += frame.paused;
    EXPECT_EQ(1u, pausedFrames);
    EXPECT_TRUE(frames.back().paused);
    EXPECT_GE(frames.back().time, gScript.quitAt.load());
    EXPECT_TRUE(Gui::GetSingleton()->GetQuit());
}

namespace
{
    // Prints a line of debug text in each update after the first, and
    // notes the steps it was given.
    class DebugPrinter : public Widget
    {
    public:
        DebugPrinter() : Widget(0, 0, 0, 0) {}

        void Update(float dt) override
        {
            mSteps.push_back(dt);
            if (mSteps.size() > 1)
                DebugText::GetSingleton()->Print(200, 300, "################");
        }

        std::vector<float> mSteps;
    };

    class StepRecorder : public FrameObserver
    {
    public:
        void FrameUpdated(float dt) override { mUpdated.push_back(dt); }
        void FrameShown() override { ++mShown; }

        std::vector<float> mUpdated;
        int mShown = 0;
    };
}

TEST_F(ApplicationTest, AFrameStepAdvancesByItsStepAndShowsTheDebugTextOfItsFrameOnly)
{
    LinkDataFiles(mFolder, {"fonts/typewriter.ttf"});
    DebugPrinter* printer = nullptr;
    ASSERT_TRUE(StartUpHere([&] {
        printer = new DebugPrinter();
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(printer);
    }));
    StepRecorder recorder;
    // A step far longer than the pacer ever gives: a driver's step is
    // its own.
    Application::RunFrame(0.5f, &recorder);
    const Rgb black = {0, 0, 0};
    EXPECT_TRUE(RegionNear(CaptureShownFrame(), 190, 290, 300, 40, black, 0));
    Application::RunFrame(0.25f);
    const Picture printed = CaptureShownFrame();
    printed.SavePng(ScreenshotPath("app-frame-step-debug-text"));
    EXPECT_EQ(1u, DebugText::GetSingleton()->GetItems().size());
    EXPECT_FALSE(RegionNear(printed, 190, 290, 300, 40, black, 0));

    // The next frame starts by clearing the text of the one before.
    DebugText::GetSingleton()->Print(0, 0, "gone");
    Application::RunFrame(0.125f, &recorder);
    EXPECT_EQ(1u, DebugText::GetSingleton()->GetItems().size());
    EXPECT_EQ((std::vector<float>{0.5f, 0.25f, 0.125f}), printer->mSteps);
    EXPECT_EQ((std::vector<float>{0.5f, 0.125f}), recorder.mUpdated);
    EXPECT_EQ(2, recorder.mShown);
}

TEST_F(ApplicationTest, AQuitEventAmongThePendingOnesSetsTheQuitFlag)
{
    ASSERT_TRUE(StartUpHere());
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(0, SDL_PushEvent(&quit));
    EXPECT_FALSE(Gui::GetSingleton()->GetQuit());
    Application::ProcessEvents();
    EXPECT_TRUE(Gui::GetSingleton()->GetQuit());
}

namespace
{
    // The step of each frame and the program's clock after it; the third
    // frame is slow.
    class ClockRecorder : public FrameObserver
    {
    public:
        void FrameUpdated(float dt) override
        {
            mSteps.push_back(dt);
            mTicks.push_back(ProgramClock::GetTicks());
            if (mSteps.size() == 3)
                SDL_Delay(200);
            if (mSteps.size() == 10)
                Gui::GetSingleton()->SetQuit();
        }

        std::vector<float> mSteps;
        std::vector<unsigned int> mTicks;
    };
}

TEST_F(ApplicationTest, TestRunsStepEachFrameByTheSameTimeAndTheScreenFollowsTheFrames)
{
    ASSERT_EQ(0, setenv("CORVELLAN_FIXED_STEP", "1", 1));
    const bool started = StartUpHere();
    unsetenv("CORVELLAN_FIXED_STEP");
    ASSERT_TRUE(started);
    ClockRecorder recorder;
    Application::RunFrameLoop(&recorder);
    ASSERT_EQ(10u, recorder.mSteps.size());
    for (size_t i = 0; i < recorder.mSteps.size(); ++i)
    {
        EXPECT_FLOAT_EQ(0.016f, recorder.mSteps[i]) << i;
        if (i > 0)
        {
            EXPECT_EQ(16u, recorder.mTicks[i] - recorder.mTicks[i - 1]) << i;
        }
    }

    // Without the variable the program keeps to SDL's clock again.
    Application::ShutDown();
    ASSERT_TRUE(StartUpHere());
    const Uint32 before = SDL_GetTicks();
    const unsigned int programTicks = ProgramClock::GetTicks();
    EXPECT_LE(before, programTicks);
    EXPECT_LE(programTicks, SDL_GetTicks());
}
