// Runs the game's start-up, frame loop and shutdown with a screen of the
// widget toolkit first, instead of the splash screen, and reports on
// standard output what the screen does, one line at a time, so that a test
// can drive it with real input and follow it:
//   widget_screen_driver test     the widget test screen
//   widget_screen_driver second   the screen with the widgets it lacks

#include "application/application.h"
#include "application/frame_observer.h"
#include "frontend/main_menu_screen.h"
#include "frontend/widget_test_screen.h"
#include "gui/gui.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/text_widget.h"
#include "input/keyboard.h"
#include "rendering/render_sys.h"
#include "second_test_screen.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
    void Report(const std::string& line)
    {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    class ReportingTestScreen;
    ReportingTestScreen* gTestScreen = nullptr;
    SecondTestScreen* gSecondScreen = nullptr;

    const int PROBE_X = 900;
    const int PROBE_Y = 600;

    void ReportProbe(const std::string& transition)
    {
        SDL_Surface* surface = nullptr;
        unsigned char* pixels = nullptr;
        RenderSys::GetSingleton()->TakeScreenshot(surface, pixels);
        // Screenshot rows come bottom first.
        const unsigned char* pixel = pixels + ((surface->h - 1 - PROBE_Y) * surface->w + PROBE_X) * 4;
        Report("probe " + transition + " " + std::to_string(pixel[0]) + " " + std::to_string(pixel[1]) + " " +
               std::to_string(pixel[2]));
        SDL_FreeSurface(surface);
        delete[] pixels;
    }

    // Tells its texts a last time when the main menu has replaced it.
    class ReportingTestScreen : public TestScreen
    {
    public:
        ReportingTestScreen() { gTestScreen = this; }
        ~ReportingTestScreen() override
        {
            Report("final label: " + GetValueLabel()->GetText());
            Report("final field: " + GetTextField()->GetText());
            gTestScreen = nullptr;
        }
    };

    // Reports the first frame shown, every change of the test screen's
    // label and field, the main menu when it has come, the probe of the
    // second screen's transitions, and Shift as the frames see it, so that
    // a test holds it down over a frame before the key it modifies.
    class Reporter : public FrameObserver
    {
    public:
        void FrameShown() override
        {
            if (!mReady)
            {
                mReady = true;
                Report("ready");
            }
            if (gSecondScreen != nullptr && !gSecondScreen->GetTransitionName().empty())
                ReportProbe(gSecondScreen->GetTransitionName());
            if (!mMainMenu && ShowsMainMenu())
            {
                mMainMenu = true;
                Report("main menu");
            }
            Follow("shift", Keyboard::GetSingleton()->IsKeyDown(SDLK_LSHIFT) ? "held" : "up", mShift);
            if (gTestScreen == nullptr)
                return;
            Follow("label", gTestScreen->GetValueLabel()->GetText(), mLabel);
            Follow("field", gTestScreen->GetTextField()->GetText(), mField);
        }

    private:
        static bool ShowsMainMenu()
        {
            const GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
            for (unsigned i = 0; i < screens->GetChildCount(); ++i)
            {
                if (dynamic_cast<const MainMenuScreen*>(screens->GetChild(i)) != nullptr)
                    return true;
            }
            return false;
        }

        static void Follow(const std::string& name, const std::string& text, std::string& last)
        {
            if (text == last)
                return;
            last = text;
            Report(name + ": " + text);
        }

        bool mReady = false;
        bool mMainMenu = false;
        // A text that no screen shows, so that the first one is reported.
        std::string mLabel = "\n";
        std::string mField = "\n";
        std::string mShift = "\n";
    };
}

int main(int argc, char** argv)
{
    const bool second = argc > 1 && std::strcmp(argv[1], "second") == 0;
    Reporter reporter;
    if (Application::StartUp(argc, argv, [second] {
            GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
            if (second)
            {
                gSecondScreen = new SecondTestScreen(Report);
                screens->AddChild(gSecondScreen);
            }
            else
                screens->AddChild(new ReportingTestScreen());
        }))
        Application::RunFrameLoop(&reporter);
    return Application::ShutDown();
}
