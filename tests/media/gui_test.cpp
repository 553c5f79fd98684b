/*
 * Tests the GUI singleton against a real SDL display and mixer. The fixture writes the default
 * pointer picture before creating the GUI, and each test feeds hand-built SDL events through
 * ProcessSDLEvent or renders a frame. It then checks SDL's grab state, the mixer's pause state or
 * the drawn pixels. Teardown destroys the GUI first, then the mouse, audio and display. A last
 * test checks UnicodeToAscii without the fixture.
 */
#include "media_fixture.h"

#include "audio/audio_sys.h"
#include "gui/gui.h"
#include "input/mouse.h"
#include "test_sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace
{
    // Deadline in milliseconds for WaitUntil in the pointer test, which waits for the moved mouse
    // to reach SDL.
    const int GUI_DEADLINE_MS = 20000;
    // Colour of every pointer picture written here, so the pointer's footprint stands out against
    // the black frame.
    const Rgb MAGENTA = {255, 0, 255};
    const Rgb BLACK = {0, 0, 0};

    class GuiTest : public DisplayTest
    {
    protected:
        void SetUp() override
        {
            DisplayTest::SetUp();
            // The pointer picture must exist before the GUI takes it.
            SavePicture("data/gui/mouse_pointers/default.png", Filled(32, 32, 255, 0, 255));
            Gui::CreateSingleton();
            mGui = Gui::GetSingleton();
        }

        void TearDown() override
        {
            Gui::DestroySingleton();
            // Mouse and AudioSys are started by only some tests, but they are torn down after
            // every test.
            Mouse::DestroySingleton();
            AudioSys::ShutDown();
            DisplayTest::TearDown();
        }

        // Builds an activation event: state is a mask of SDL_APPMOUSEFOCUS, SDL_APPINPUTFOCUS and
        // SDL_APPACTIVE, and gain is 1 for gained or 0 for lost.
        static SDL_Event Focus(Uint8 state, Uint8 gain)
        {
            SDL_Event event = {};
            event.type = SDL_ACTIVEEVENT;
            event.active.state = state;
            event.active.gain = gain;
            return event;
        }

        // Only the type and key symbol are set; every other field, unicode included, stays zero.
        static SDL_Event Key(Uint8 type, SDLKey key)
        {
            SDL_Event event = {};
            event.type = type;
            event.key.keysym.sym = key;
            return event;
        }

        Gui* mGui = nullptr;
    };
}

TEST_F(GuiTest, StartsGrabbingWithCharactersOnKeysAndNoQuit)
{
    EXPECT_EQ(SDL_GRAB_ON, SDL_WM_GrabInput(SDL_GRAB_QUERY));
    EXPECT_EQ(1, SDL_EnableUNICODE(-1));
    EXPECT_FALSE(mGui->GetQuit());
    EXPECT_FALSE(mGui->IsPaused());
    EXPECT_TRUE(mGui->IsMousePointerVisible());
    mGui->SetQuit();
    EXPECT_TRUE(mGui->GetQuit());
}

TEST_F(GuiTest, F1TogglesTheGrab)
{
    struct Step
    {
        SDL_Event event;
        SDL_GrabMode after;
    };
    // Only a key-down of F1 flips the grab: its key-up and other keys leave it alone, so the
    // second F1 press turns it back on.
    const Step steps[] = {
        {Key(SDL_KEYDOWN, SDLK_F1), SDL_GRAB_OFF},
        {Key(SDL_KEYUP, SDLK_F1), SDL_GRAB_OFF},
        {Key(SDL_KEYDOWN, SDLK_F2), SDL_GRAB_OFF},
        {Key(SDL_KEYDOWN, SDLK_F1), SDL_GRAB_ON},
        {Key(SDL_KEYDOWN, SDLK_a), SDL_GRAB_ON},
    };
    for (const Step& step : steps)
    {
        mGui->ProcessSDLEvent(step.event);
        EXPECT_EQ(step.after, SDL_WM_GrabInput(SDL_GRAB_QUERY)) << step.event.type << " " << step.event.key.keysym.sym;
    }
}

TEST_F(GuiTest, LosingTheInputFocusPausesTheLoopAndTheMusic)
{
    ASSERT_TRUE(AudioSys::Initialize());
    const std::string music = PathOf("music.wav");
    WriteConstantWav(music, 3.0f, 1000);
    AudioSys::GetSingleton()->PlayMusic(music, true);
    // One update runs before the mixer is asked whether music plays.
    AudioSys::GetSingleton()->Update(0.016f);
    ASSERT_TRUE(Mix_PlayingMusic());

    struct Step
    {
        const char* what;
        SDL_Event event;
        bool paused;
    };
    // Only input focus pauses. Losing mouse focus or being iconified alone does not, and regaining
    // mouse focus while input focus is still lost keeps the pause. The loop and the music pause
    // together at every step.
    const Step steps[] = {
        {"mouse focus lost", Focus(SDL_APPMOUSEFOCUS, 0), false},
        {"iconified", Focus(SDL_APPACTIVE, 0), false},
        {"input focus lost", Focus(SDL_APPINPUTFOCUS, 0), true},
        {"mouse focus back", Focus(SDL_APPMOUSEFOCUS, 1), true},
        {"input focus back", Focus(SDL_APPINPUTFOCUS, 1), false},
        {"all focus lost", Focus(SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS | SDL_APPACTIVE, 0), true},
        {"all focus back", Focus(SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS | SDL_APPACTIVE, 1), false},
    };
    for (const Step& step : steps)
    {
        mGui->ProcessSDLEvent(step.event);
        EXPECT_EQ(step.paused, mGui->IsPaused()) << step.what;
        EXPECT_EQ(step.paused, Mix_PausedMusic() != 0) << step.what;
    }
}

TEST_F(GuiTest, ThePointerIsDrawnCentredOnTheMouse)
{
    Mouse::CreateSingleton();
    XInput input = InProcessDisplay::GetInput();
    ASSERT_TRUE(input.MouseMove(600, 400));
    // Drains SDL's event queue on each try so SDL_GetMouseState sees the move, retrying every 5 ms
    // until it reads (600, 400).
    ASSERT_TRUE(WaitUntil(
        [] {
            SDL_Event event;
            while (SDL_PollEvent(&event))
            {
            }
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            return x == 600 && y == 400;
        },
        GUI_DEADLINE_MS, 5));
    // Lets the mouse singleton take the new position before the GUI renders.
    Mouse::GetSingleton()->Update();

    const Picture shown = DrawFrame("pointer", [&] { mGui->Render(); });
    // The 32 x 32 pointer is centred: 600 - 16 = 584 and 400 - 16 = 384. The black lines just
    // outside each edge show it draws no larger.
    EXPECT_TRUE(RegionNear(shown, 584, 384, 32, 32, MAGENTA, 0));
    EXPECT_TRUE(RegionNear(shown, 583, 384, 1, 32, BLACK, 0));
    EXPECT_TRUE(RegionNear(shown, 616, 384, 1, 32, BLACK, 0));
    EXPECT_TRUE(RegionNear(shown, 584, 383, 32, 1, BLACK, 0));
    EXPECT_TRUE(RegionNear(shown, 584, 416, 32, 1, BLACK, 0));

    mGui->ShowMousePointer(false);
    EXPECT_FALSE(mGui->IsMousePointerVisible());
    EXPECT_TRUE(RegionNear(DrawFrame("pointer-hidden", [&] { mGui->Render(); }), 0, 0, 1024, 768, BLACK, 0));
    mGui->ShowMousePointer(true);

    // A pointer picture that is missing draws nothing.
    mGui->SetMousePointerImage("missing.png");
    EXPECT_TRUE(RegionNear(DrawFrame("pointer-missing", [&] { mGui->Render(); }), 0, 0, 1024, 768, BLACK, 0));
    // Another picture by name.
    SavePicture("data/gui/mouse_pointers/odd.png", Filled(33, 33, 255, 0, 255));
    mGui->SetMousePointerImage("odd.png");
    const Picture odd = DrawFrame("pointer-odd", [&] { mGui->Render(); });
    // A 33 x 33 pointer still starts at (584, 384): its half size is taken as 16, not 16.5.
    EXPECT_TRUE(RegionNear(odd, 584, 384, 33, 33, MAGENTA, 0));
    EXPECT_TRUE(RegionNear(odd, 583, 384, 1, 33, BLACK, 0));
}

TEST(UnicodeToAsciiTest, KeepsOnlyCharactersBelow128)
{
    struct Case
    {
        int unicode;
        char ascii;
    };
    // 127 is the highest value kept; 128 and above, such as 0xE9 and 0x263A, give 0.
    const Case cases[] = {{'A', 'A'}, {'z', 'z'}, {' ', ' '}, {0, 0}, {127, 127}, {128, 0}, {0xE9, 0}, {0x263A, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.ascii, UnicodeToAscii(c.unicode)) << c.unicode;
}
