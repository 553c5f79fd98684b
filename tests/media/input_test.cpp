/*
 * Sends real keyboard and pointer events through the in-process X server and checks what the
 * Keyboard and Mouse snapshots report in each frame; it also checks that DebugText draws for one
 * frame. Each test runs on DisplayTest, so it starts in its own scratch folder with the display
 * open, then gets new Keyboard and Mouse singletons. Events go from the server into SDL's queue,
 * and PumpUntil drains that queue until SDL's own state agrees. Only then does a test call Update
 * to take the snapshot that the queries read. As the expectations show, pressed and released hold
 * only for the Update right after a change, so the order of Update calls decides what each frame
 * sees.
 */
#include "media_fixture.h"

#include "gui/gui.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "rendering/debug_text.h"
#include "rendering/render_sys.h"

#include <SDL.h>
#include <filesystem>

namespace
{
    // Limit in milliseconds that every wait in this file is given for the server's events to reach
    // SDL.
    const int INPUT_DEADLINE_MS = 20000;

    // Real input from xdotool on this process's server; the GUI grabs the
    // keyboard and pointer as in the game, so the window gets all of it.
    class InputTest : public DisplayTest
    {
    protected:
        void SetUp() override
        {
            // Runs first, so the scratch folder and the display exist before the GUI and input
            // singletons are made.
            DisplayTest::SetUp();
            Gui::CreateSingleton();
            // Destroying before creating gives each test a Keyboard and Mouse with no earlier
            // snapshot, whatever a previous test left behind.
            Keyboard::DestroySingleton();
            Keyboard::CreateSingleton();
            Mouse::DestroySingleton();
            Mouse::CreateSingleton();
            mKeyboard = Keyboard::GetSingleton();
            mMouse = Mouse::GetSingleton();
        }

        void TearDown() override
        {
            // Input singletons go first, then the GUI and the base teardown: the reverse of SetUp.
            Keyboard::DestroySingleton();
            Mouse::DestroySingleton();
            Gui::DestroySingleton();
            DisplayTest::TearDown();
        }

        // Lets SDL take in what the server sent until the condition holds.
        static bool PumpUntil(const std::function<bool()>& condition)
        {
            // Each poll drains SDL's whole queue, which updates the state that SDL_GetKeyState and
            // SDL_GetMouseState report; the condition is checked only after that.
            return WaitUntil(
                [&] {
                    SDL_Event event;
                    while (SDL_PollEvent(&event))
                    {
                    }
                    return condition();
                },
                INPUT_DEADLINE_MS, 5);
        }

        // Reads SDL's own key table, not the Keyboard snapshot, so a test can tell the event has
        // arrived before it takes a snapshot.
        static bool SdlKeyDown(SDLKey key) { return SDL_GetKeyState(nullptr)[key] != 0; }

        XInput mInput = InProcessDisplay::GetInput();
        Keyboard* mKeyboard = nullptr;
        Mouse* mMouse = nullptr;
    };
}

TEST_F(InputTest, BeforeTheFirstSnapshotEverythingIsUp)
{
    // Covers the lowest code and the last one below SDLK_LAST, so both ends of the key table are
    // checked.
    const SDLKey keys[] = {SDLK_a, SDLK_LSHIFT, SDLK_F1, SDLK_ESCAPE, static_cast<SDLKey>(0),
                           static_cast<SDLKey>(SDLK_LAST - 1)};
    for (SDLKey key : keys)
    {
        EXPECT_FALSE(mKeyboard->IsKeyDown(key)) << key;
        EXPECT_TRUE(mKeyboard->IsKeyUp(key)) << key;
        EXPECT_FALSE(mKeyboard->IsKeyPressed(key)) << key;
        EXPECT_FALSE(mKeyboard->IsKeyReleased(key)) << key;
    }
    for (Mouse::Button button : {Mouse::LEFT, Mouse::MIDDLE, Mouse::RIGHT})
    {
        EXPECT_FALSE(mMouse->IsButtonDown(button)) << button;
        EXPECT_TRUE(mMouse->IsButtonUp(button)) << button;
        EXPECT_FALSE(mMouse->IsButtonPressed(button)) << button;
        EXPECT_FALSE(mMouse->IsButtonReleased(button)) << button;
    }
}

TEST_F(InputTest, AKeyHeldOverThreeFramesIsPressedInTheFirstOnly)
{
    ASSERT_TRUE(mInput.KeyDown("a"));
    // Without this wait, the first Update could still read the key as up, and the pressed frame
    // would shift by one.
    ASSERT_TRUE(PumpUntil([] { return SdlKeyDown(SDLK_a); }));
    struct Frame
    {
        bool down;
        bool pressed;
        bool released;
    };
    // Three Updates while the key is held: down in all three, pressed in the first only.
    const Frame held[] = {{true, true, false}, {true, false, false}, {true, false, false}};
    for (const Frame& frame : held)
    {
        mKeyboard->Update();
        EXPECT_EQ(frame.down, mKeyboard->IsKeyDown(SDLK_a));
        EXPECT_EQ(frame.pressed, mKeyboard->IsKeyPressed(SDLK_a));
        EXPECT_EQ(frame.released, mKeyboard->IsKeyReleased(SDLK_a));
        // Asking again in the same frame gives the same answer.
        EXPECT_EQ(frame.pressed, mKeyboard->IsKeyPressed(SDLK_a));
    }
    ASSERT_TRUE(mInput.KeyUp("a"));
    ASSERT_TRUE(PumpUntil([] { return !SdlKeyDown(SDLK_a); }));
    // Released holds only for the first Update after the key-up.
    const Frame after[] = {{false, false, true}, {false, false, false}};
    for (const Frame& frame : after)
    {
        mKeyboard->Update();
        EXPECT_EQ(frame.down, mKeyboard->IsKeyDown(SDLK_a));
        EXPECT_EQ(frame.pressed, mKeyboard->IsKeyPressed(SDLK_a));
        EXPECT_EQ(frame.released, mKeyboard->IsKeyReleased(SDLK_a));
    }
}

TEST_F(InputTest, ModifiersAreKeysLikeAnyOther)
{
    struct Case
    {
        const char* name;
        SDLKey key;
    };
    const Case cases[] = {{"shift", static_cast<SDLKey>(304)},
                          {"ctrl", static_cast<SDLKey>(306)},
                          {"alt", static_cast<SDLKey>(308)}};
    for (const Case& c : cases)
    {
        // Each modifier is sent by its server name and checked against the SDLKey code paired with
        // it.
        ASSERT_TRUE(mInput.KeyDown(c.name));
        ASSERT_TRUE(PumpUntil([&] { return SdlKeyDown(c.key); })) << c.name;
        mKeyboard->Update();
        EXPECT_TRUE(mKeyboard->IsKeyPressed(c.key)) << c.name;
        ASSERT_TRUE(mInput.KeyUp(c.name));
        ASSERT_TRUE(PumpUntil([&] { return !SdlKeyDown(c.key); })) << c.name;
        mKeyboard->Update();
        EXPECT_TRUE(mKeyboard->IsKeyReleased(c.key)) << c.name;
    }
}

TEST_F(InputTest, AKeyThatComesAndGoesBetweenSnapshotsIsNotSeen)
{
    // Taken before the tap, so the key is up in the previous snapshot as well.
    mKeyboard->Update();
    ASSERT_TRUE(mInput.Key("b"));
    // Both events have arrived once the key-up has.
    bool released = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            SDL_Event event;
            // The queue is drained by hand here, not through PumpUntil, so the test can watch for
            // the key-up event itself: SDL's key state shows b up both before and after the tap.
            while (SDL_PollEvent(&event))
                released = released || (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_b);
            return released;
        },
        INPUT_DEADLINE_MS, 5));
    // SDL's state is up again by now, so this snapshot never sees b down, and with no down frame
    // there is no press or release either.
    mKeyboard->Update();
    EXPECT_FALSE(mKeyboard->IsKeyDown(SDLK_b));
    EXPECT_FALSE(mKeyboard->IsKeyPressed(SDLK_b));
    EXPECT_FALSE(mKeyboard->IsKeyReleased(SDLK_b));
}

TEST_F(InputTest, KeyCodesBeyondSdlsReadAsUp)
{
    // Codes from SDLK_LAST up to 511 lie beyond SDL's key table, and the test expects them to read
    // as not down.
    mKeyboard->Update();
    // (Within the range of SDLKey values: beyond it a cast is undefined.)
    for (int code : {static_cast<int>(SDLK_LAST), 400, 511})
    {
        EXPECT_FALSE(mKeyboard->IsKeyDown(static_cast<SDLKey>(code))) << code;
        EXPECT_FALSE(mKeyboard->IsKeyReleased(static_cast<SDLKey>(code))) << code;
    }
}

TEST_F(InputTest, TheMouseSnapshotFollowsThePointerAndButtons)
{
    // The test waits until SDL reports the exact position, so the next Update copies it.
    ASSERT_TRUE(mInput.MouseMove(300, 200));
    ASSERT_TRUE(PumpUntil([] {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        return x == 300 && y == 200;
    }));
    mMouse->Update();
    EXPECT_EQ(300, mMouse->GetX());
    EXPECT_EQ(200, mMouse->GetY());

    // One click spanning two snapshots: pressed in exactly one frame.
    ASSERT_TRUE(mInput.MouseDown(1));
    // SDL_BUTTON(1) is the bit for button 1 in the mask that SDL_GetMouseState returns; the test
    // pairs it with Mouse::LEFT and button 3 with Mouse::RIGHT.
    ASSERT_TRUE(PumpUntil([] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(1)) != 0; }));
    mMouse->Update();
    EXPECT_TRUE(mMouse->IsButtonDown(Mouse::LEFT));
    EXPECT_TRUE(mMouse->IsButtonPressed(Mouse::LEFT));
    EXPECT_FALSE(mMouse->IsButtonDown(Mouse::RIGHT));
    // A second Update with no new event keeps the button down but no longer pressed.
    mMouse->Update();
    EXPECT_TRUE(mMouse->IsButtonDown(Mouse::LEFT));
    EXPECT_FALSE(mMouse->IsButtonPressed(Mouse::LEFT));
    ASSERT_TRUE(mInput.MouseUp(1));
    ASSERT_TRUE(PumpUntil([] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(1)) == 0; }));
    mMouse->Update();
    EXPECT_TRUE(mMouse->IsButtonReleased(Mouse::LEFT));
    EXPECT_TRUE(mMouse->IsButtonUp(Mouse::LEFT));
    // Released lasts for one snapshot only.
    mMouse->Update();
    EXPECT_FALSE(mMouse->IsButtonReleased(Mouse::LEFT));

    ASSERT_TRUE(mInput.MouseDown(3));
    ASSERT_TRUE(PumpUntil([] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(3)) != 0; }));
    mMouse->Update();
    EXPECT_TRUE(mMouse->IsButtonPressed(Mouse::RIGHT));
    EXPECT_FALSE(mMouse->IsButtonDown(Mouse::LEFT));
    ASSERT_TRUE(mInput.MouseUp(3));
    // Releasing button 3 leaves no button held on the shared server for later tests.
    ASSERT_TRUE(PumpUntil([] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(3)) == 0; }));
}

TEST_F(InputTest, DebugTextShowsForOneFrame)
{
    DebugText::CreateSingleton();
    DebugText* text = DebugText::GetSingleton();
    // After drawing, the checks look for white pixels near this point and pure black above it.
    text->Print(100, 100, "HHHHH");
    ASSERT_EQ(1u, text->GetItems().size());
    // DrawFrame clears to black, runs the draw, flips, then captures and saves the frame shown.
    const Picture shown = DrawFrame("debug-text", [&] { text->Render(); });
    EXPECT_GT(shown.ShareNear(100, 100, 60, 25, Rgb{255, 255, 255}, 8), 0.02);
    EXPECT_TRUE(RegionNear(shown, 0, 0, 1024, 95, Rgb{0, 0, 0}, 0));

    // The next frame starts with a clear.
    text->Clear();
    const Picture next = DrawFrame("debug-text-cleared", [&] { text->Render(); });
    // With its items cleared, DebugText leaves the whole frame black.
    EXPECT_TRUE(RegionNear(next, 0, 0, 1024, 768, Rgb{0, 0, 0}, 0));
    DebugText::DestroySingleton();
}

TEST_F(InputTest, DebugTextWithoutItsFontDrawsNothing)
{
    // A display of its own, whose font cache has never seen the face, in a
    // folder without fonts.
    RenderSys::ShutDown();
    ASSERT_TRUE(RenderSys::Initialize());
    // The fonts linked by DisplayTest are removed before DebugText is created, so it starts in a
    // folder with no font file.
    std::filesystem::remove_all(mFolder + "/data/fonts");
    DebugText::CreateSingleton();
    DebugText::GetSingleton()->Print(100, 100, "HHHHH");
    const Picture shown = DrawFrame("debug-text-no-font", [] { DebugText::GetSingleton()->Render(); });
    // A missing font leaves the frame black rather than failing the render.
    EXPECT_TRUE(RegionNear(shown, 0, 0, 1024, 768, Rgb{0, 0, 0}, 0));
    DebugText::DestroySingleton();
    // The display is shut down so that the next test opens it again in its own folder.
    RenderSys::ShutDown();
}

TEST_F(InputTest, AModifierHeldOverAFrameIsInThePreviousSnapshot)
{
    // Widgets read the modifiers of a key event from the snapshot taken at
    // the start of the frame before: a test holds the modifier down until
    // a frame has it, then sends the key.
    ASSERT_TRUE(mInput.KeyDown("ctrl"));
    ASSERT_TRUE(PumpUntil([] { return SdlKeyDown(SDLK_LCTRL); }));
    mKeyboard->Update();
    ASSERT_TRUE(mInput.Key("s"));
    bool ctrlHeldAtThePress = false;
    // Each round drains the events and notes whether the snapshot held ctrl down when the s
    // key-down came out of the queue. It then takes a new snapshot, as a frame would.
    const bool seen = WaitUntil(
        [&] {
            bool pressed = false;
            SDL_Event event;
            while (SDL_PollEvent(&event))
            {
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_s)
                {
                    pressed = true;
                    // This reads the previous frame's snapshot, not SDL's current state; it can be
                    // true only because an Update ran after ctrl went down and before s was sent.
                    ctrlHeldAtThePress = mKeyboard->IsKeyDown(SDLK_LCTRL);
                }
            }
            mKeyboard->Update();
            return pressed;
        },
        INPUT_DEADLINE_MS, 5);
    // Ctrl is released before the results are checked, so a failed expectation cannot leave it
    // held on the shared server.
    ASSERT_TRUE(mInput.KeyUp("ctrl"));
    ASSERT_TRUE(PumpUntil([] { return !SdlKeyDown(SDLK_LCTRL); }));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(ctrlHeldAtThePress);
}
