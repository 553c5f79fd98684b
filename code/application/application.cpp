#include "application/application.h"

#include "application/frame_clock.h"
#include "application/frame_observer.h"
#include "application/frame_pacer.h"
#include "application/redraw_pacer.h"
#include "audio/audio_sys.h"
#include "cross_platform/file_system.h"
#include "cross_platform/find_files.h"
#include "game/card_factory.h"
#include "game/game_settings.h"
#include "game/game_tables.h"
#include "game/save_folders.h"
#include "gui/gui.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "rendering/animation_manager.h"
#include "rendering/debug_text.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/math.h"
#include "utils/profiler.h"
#include "utils/program_clock.h"

#include <SDL.h>
#include <SDL/SDL_net.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    const char* const LOADING_PICTURE = "data/gui/loading.png";

    FrameClock gClock;
    FramePacer gPacer(gClock);
    RedrawPacer gRedrawPacer;
    int gExitStatus = 0;
    bool gNetworkStarted = false;

    unsigned int SteppedTicks()
    {
        return gPacer.GetSteppedTicks();
    }

    // Test runs set CORVELLAN_FIXED_STEP=1: every frame then takes a fixed
    // step at once, and what moves on screen by itself follows the frames
    // instead of SDL's clock, so that a run plays and shows the same however
    // fast the machine is. Network time-outs keep to SDL's clock: they
    // measure the other computer, which runs at its own speed.
    void ChooseFrameClock()
    {
        const char* fixedStep = std::getenv("CORVELLAN_FIXED_STEP");
        const bool on = fixedStep && std::strcmp(fixedStep, "1") == 0;
        gPacer.SetFixedStep(on);
        gRedrawPacer.SetDrawEveryFrame(on);
        ProgramClock::SetSource(on ? SteppedTicks : nullptr);
    }

    // Start-up and network failures are plain lines on standard output.
    void PrintLine(const char* line)
    {
        std::printf("%s\n", line);
        std::fflush(stdout);
    }

    bool Fail(const char* line)
    {
        PrintLine(line);
        gExitStatus = 1;
        return false;
    }

    // Before the settings are read: a deleted folder is made again, so that
    // saving works, and what a save cut off by a crash left is cleared. A
    // game that cannot save can still be played; the player is told once.
    void PrepareSaveFolders()
    {
        if (!SaveFolders::MakeMissing())
            PrintLine("The save folders could not be made; nothing can be saved.");
        SaveFolders::RemoveLeftoverTemporaries();
    }

    void ShowLoadingPicture()
    {
        RenderSys* render = RenderSys::GetSingleton();
        render->Clear(0.0f, 0.0f, 0.0f);
        const Image* loading = render->GetImageManager()->GetImage(LOADING_PICTURE);
        if (loading)
        {
            loading->Render((render->GetScreenSizeX() - loading->GetSizeX()) / 2,
                            (render->GetScreenSizeY() - loading->GetSizeY()) / 2, 1.0f, 1.0f, 1.0f, 1.0f, false);
        }
        render->Flip();
    }
}

namespace Application
{
    bool StartUp(int argc, char** argv, const FirstScreenMaker& firstScreen)
    {
        gExitStatus = 0;
        gNetworkStarted = false;
        ChooseFrameClock();
        if (argc > 0)
            MyChdir(GetFolderName(argv[0]));
        // A network peer that goes away must end the match, not the program:
        // writes to its socket then fail instead of raising SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        SeedRandom(GetCurrentTimeInSeconds());

        if (!RenderSys::Initialize())
            return Fail("RenderSys could not be initialized.");
        if (!AudioSys::Initialize())
            return Fail("AudioSys could not be initialized.");

        PrepareSaveFolders();

        Gui::CreateSingleton();
        Keyboard::CreateSingleton();
        Mouse::CreateSingleton();
        DebugText::CreateSingleton();
        Profiler::CreateSingleton();
        GameSettings::CreateSingleton();
        // The stored volumes reach the mixer as they are read.
        GameSettings::GetSingleton()->SetVolumeSink(AudioSys::GetSingleton());
        GameSettings::GetSingleton()->Load();

        if (SDLNet_Init() == -1)
        {
            PrintLine("SDLNet could not be initialized.");
            gExitStatus = 1;
            Gui::GetSingleton()->SetQuit();
        }
        else
        {
            gNetworkStarted = true;
        }

        SDL_WM_SetCaption("Corvellan", nullptr);
        // The GUI draws its own pointer.
        SDL_ShowCursor(0);

        if (firstScreen)
            firstScreen();

        if (!GameTables::CreateSingleton())
            return Fail("GameTables initialization failed.");
        if (!CardFactory::CreateSingleton())
            return Fail("CardFactory initialization failed.");

        ShowLoadingPicture();
        PrecacheData();
        gPacer.Start();
        return true;
    }

    void RunFrameLoop(FrameObserver* observer)
    {
        Gui* gui = Gui::GetSingleton();
        while (!gui->GetQuit())
        {
            const bool input = ProcessEvents();
            // While the program has lost the focus it only waits for it to
            // come back; a quit meanwhile still gets one last frame. The
            // pacer's clock runs on, so the first frame after takes the
            // longest step.
            if (gui->IsPaused())
            {
                SDL_Delay(100);
                if (!gui->GetQuit())
                    continue;
            }
            RunPacedFrame(gPacer.WaitForNextFrame(), input, observer);
        }
    }

    bool ProcessEvents()
    {
        Gui* gui = Gui::GetSingleton();
        bool any = false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            any = true;
            if (event.type == SDL_QUIT)
                gui->SetQuit();
            gui->ProcessSDLEvent(event);
        }
        return any;
    }

    void RunFrame(float dt, FrameObserver* observer)
    {
        UpdateFrame(dt, observer);
        DrawFrame(observer);
    }

    void UpdateFrame(float dt, FrameObserver* observer)
    {
        DebugText::GetSingleton()->Clear();
        Keyboard::GetSingleton()->Update();
        Mouse::GetSingleton()->Update();

        Gui* gui = Gui::GetSingleton();
        gui->Update(dt);
        AudioSys::GetSingleton()->Update(dt);
        if (observer)
            observer->FrameUpdated(dt);
    }

    void DrawFrame(FrameObserver* observer)
    {
        Gui* gui = Gui::GetSingleton();
        RenderSys* render = RenderSys::GetSingleton();
        render->Clear(0.0f, 0.0f, 0.0f);
        gui->Render();
        DebugText::GetSingleton()->Render();
        render->Flip();
        if (observer)
            observer->FrameShown();
    }

    bool RunPacedFrame(float dt, bool input, FrameObserver* observer)
    {
        UpdateFrame(dt, observer);
        if (!gRedrawPacer.NextFrame(dt, input, Gui::GetSingleton()->IsOnlyAnimating()))
            return false;
        DrawFrame(observer);
        return true;
    }

    void SetDrawEveryFrame(bool drawEveryFrame)
    {
        gRedrawPacer.SetDrawEveryFrame(drawEveryFrame);
    }

    int ShutDown()
    {
        if (RenderSys::GetSingleton())
            SDL_ShowCursor(1);
        CardFactory::DestroySingleton();
        GameTables::DestroySingleton();
        GameSettings::DestroySingleton();
        Profiler::DestroySingleton();
        DebugText::DestroySingleton();
        Keyboard::DestroySingleton();
        Mouse::DestroySingleton();
        Gui::DestroySingleton();
        // Closing the display leaves full-screen mode and frees the grab.
        AudioSys::ShutDown();
        RenderSys::ShutDown();
        if (gNetworkStarted)
            SDLNet_Quit();
        gNetworkStarted = false;
        SDL_Quit();
        return gExitStatus;
    }

    int Run(int argc, char** argv, const FirstScreenMaker& firstScreen)
    {
        if (StartUp(argc, argv, firstScreen))
            RunFrameLoop();
        return ShutDown();
    }

    void PrecacheData()
    {
        RenderSys* render = RenderSys::GetSingleton();
        std::vector<std::string> paths;
        FindFiles::FindFilesRecursive("data/", "*.anim", paths);
        for (const std::string& path : paths)
            render->GetAnimationManager()->GetAnimation(path);
        paths.clear();
        FindFiles::FindFilesRecursive("data/", "*.png", paths);
        for (const std::string& path : paths)
            render->GetImageManager()->GetImage(path);
    }
}
