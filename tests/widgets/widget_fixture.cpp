/*
 * Sets up the shared widget fixture. A scratch working folder of flat-colour pictures and a linked
 * font is made once per process. Each SetUp opens the render system, GUI and input singletons in
 * that folder. TearDown releases any input a test still holds and destroys the GUI and input
 * singletons, but leaves the render system to SharedDisplay, which shuts it down when the program
 * ends. The input helpers send real key and button events through the in-process X server, pump
 * SDL until its state reflects them, and then take fresh keyboard and mouse snapshots.
 */
#include "widget_fixture.h"

#include "gui/gui.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/screen/fixture_pictures.h"
#include "support/screen/game_folder.h"
#include "support/test_paths.h"

#include <SDL.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace
{
    using namespace FixturePictures;

    // The upper bound, in milliseconds, that PumpUntil passes to WaitUntil.
    const int DEADLINE_MS = 20000;

    std::string MakeFixtureFolder()
    {
        using namespace FixtureColour;
        using namespace FixtureSize;
        const std::string folder = TestPaths::MakeScratchFolder("widgets-fixture");
        LinkDataFiles(folder, {"fonts/typewriter.ttf"});
        // Both styles share the same four piece colours, so a probe identifies which piece it sees
        // rather than which style it belongs to.
        const FrameColours frame = {CORNER, HORIZONTAL_EDGE, VERTICAL_EDGE, INSIDE};
        SaveFrameStyle(folder, "tooltip", frame);
        SaveFrameStyle(folder, "metal", frame);
        // A style with only two of its pieces.
        Save(folder, "gui/frames/sparse/top_left.png", Filled(EDGE_WIDTH, EDGE_HEIGHT, CORNER));
        Save(folder, "gui/frames/sparse/right.png", Filled(EDGE_WIDTH, 8, VERTICAL_EDGE));
        Save(folder, "gui/checked.png", Filled(FixtureSize::CHECKED, FixtureSize::CHECKED, FixtureColour::CHECKED));
        Save(folder, "gui/unchecked.png",
             Filled(FixtureSize::UNCHECKED, FixtureSize::UNCHECKED, FixtureColour::UNCHECKED));
        Save(folder, "gui/editable_text_selection.png", Filled(8, 8, SELECTION));
        Save(folder, "gui/editable_text_cursor.png", Filled(2, 16, CURSOR));
        Save(folder, "gui/sliders/test/bar.png", Filled(16, SLIDER_BAR_HEIGHT, BAR));
        Save(folder, "gui/sliders/test/handle.png", Filled(SLIDER_HANDLE_WIDTH, SLIDER_HANDLE_HEIGHT, HANDLE));
        Save(folder, "gui/scrollbars/test/up_arrow.png", Filled(ARROW, ARROW, UP_ARROW));
        Save(folder, "gui/scrollbars/test/down_arrow.png", Filled(ARROW, ARROW, DOWN_ARROW));
        Save(folder, "gui/scrollbars/test/bar.png", Filled(SCROLL_BAR_WIDTH, 16, BAR));
        Save(folder, "gui/scrollbars/test/handle.png", Filled(SCROLL_HANDLE_WIDTH, SCROLL_HANDLE_HEIGHT, HANDLE));
        // 64 rows split 21/22/21 into the three COVER colours, top to bottom.
        Picture cover(64, 64);
        cover.FillRect(0, 0, 64, 21, COVER_TOP.r, COVER_TOP.g, COVER_TOP.b);
        cover.FillRect(0, 21, 64, 22, COVER_MIDDLE.r, COVER_MIDDLE.g, COVER_MIDDLE.b);
        cover.FillRect(0, 43, 64, 21, COVER_BOTTOM.r, COVER_BOTTOM.g, COVER_BOTTOM.b);
        Save(folder, "transitions/wipe.png", cover);
        Save(folder, "transitions/circle.png", Circle(64));
        return folder;
    }

    const std::string& FixtureFolder()
    {
        // A function-local static, so the folder is built on the first call only, even though
        // every SetUp calls this.
        static const std::string folder = MakeFixtureFolder();
        return folder;
    }

    // Opening the display takes a good part of a second: the tests share
    // one, closed after the last of them.
    class SharedDisplay : public ::testing::Environment
    {
    public:
        void TearDown() override { RenderSys::ShutDown(); }
    };

    // Environments end in the reverse order: the display before its server.
    ::testing::Environment* const gServer = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());
    ::testing::Environment* const gDisplay = ::testing::AddGlobalTestEnvironment(new SharedDisplay());

    SDLKey SdlKeyOf(const std::string& key)
    {
        static const std::map<std::string, SDLKey> keys = {
            {"shift", SDLK_LSHIFT}, {"ctrl", SDLK_LCTRL}, {"alt", SDLK_LALT}};
        // at() throws std::out_of_range for any name outside these three, so only shift, ctrl and
        // alt are supported.
        return keys.at(key);
    }

    bool PumpUntil(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&] {
                SDL_Event event;
                // Polling pumps SDL's event queue, which updates the key and button state the
                // condition reads. The events themselves are discarded.
                while (SDL_PollEvent(&event))
                {
                }
                return condition();
            },
            DEADLINE_MS, 5);
    }

    void OpenDisplayIn(const std::string& folder)
    {
        // The working folder is changed first, so relative data/ paths resolve inside the given
        // folder.
        fs::current_path(folder);
        ASSERT_TRUE(RenderSys::Initialize());
        Gui::CreateSingleton();
    }

    void CloseDisplay()
    {
        // The GUI is destroyed before the render system it draws with.
        Gui::DestroySingleton();
        RenderSys::ShutDown();
    }
}

void WidgetTest::SetUp()
{
    // The working folder is set before anything loads, so the display and GUI read the fixture's
    // data/.
    fs::current_path(FixtureFolder());
    ASSERT_TRUE(RenderSys::Initialize());
    Gui::CreateSingleton();
    Keyboard::CreateSingleton();
    Mouse::CreateSingleton();
}

void WidgetTest::TearDown()
{
    // Whatever a test left held must not reach the next one.
    for (const std::string& key : mHeldKeys)
        mInput.KeyUp(key);
    // Button 1 is the left button, matching HoldLeftButton.
    if (mLeftButtonHeld)
        mInput.MouseUp(1);
    // Destroyed in the reverse order of creation in SetUp.
    Mouse::DestroySingleton();
    Keyboard::DestroySingleton();
    Gui::DestroySingleton();
}

const Font* WidgetTest::Typewriter(int pointSize)
{
    return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", pointSize);
}

const Image* WidgetTest::GetImage(const std::string& path)
{
    return RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
}

Picture WidgetTest::DrawFrame(const std::string& name, const std::function<void()>& draw, const Rgb& background)
{
    RenderSys* render = RenderSys::GetSingleton();
    // Channel values from 0 to 255 are scaled to the 0 to 1 range the clear call takes.
    render->Clear(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f);
    draw();
    render->Flip();
    // Captured after Flip, so the picture is the frame actually shown.
    Picture frame = CaptureShownFrame();
    frame.SavePng(ScreenshotPath("widgets-" + name));
    return frame;
}

void WidgetTest::TakeSnapshots()
{
    Keyboard::GetSingleton()->Update();
    Mouse::GetSingleton()->Update();
}

void WidgetTest::HoldKeys(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
    {
        // Recorded before sending the key, so that if an assertion below returns early, TearDown
        // still releases the key.
        mHeldKeys.insert(key);
        ASSERT_TRUE(mInput.KeyDown(key));
        const SDLKey sdlKey = SdlKeyOf(key);
        // Waits until SDL reports the key down, so the snapshot below cannot miss it.
        ASSERT_TRUE(PumpUntil([sdlKey] { return SDL_GetKeyState(nullptr)[sdlKey] != 0; })) << key;
    }
    TakeSnapshots();
}

void WidgetTest::ReleaseKeys(const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
    {
        mHeldKeys.erase(key);
        ASSERT_TRUE(mInput.KeyUp(key));
        const SDLKey sdlKey = SdlKeyOf(key);
        ASSERT_TRUE(PumpUntil([sdlKey] { return SDL_GetKeyState(nullptr)[sdlKey] == 0; })) << key;
    }
    TakeSnapshots();
}

void WidgetTest::HoldLeftButton()
{
    // Set before sending the press, for the same reason as in HoldKeys: TearDown releases the
    // button even if an assertion returns early.
    mLeftButtonHeld = true;
    ASSERT_TRUE(mInput.MouseDown(1));
    ASSERT_TRUE(PumpUntil([] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(1)) != 0; }));
    TakeSnapshots();
}

void WidgetTest::ReleaseLeftButton()
{
    mLeftButtonHeld = false;
    ASSERT_TRUE(mInput.MouseUp(1));
    ASSERT_TRUE(PumpUntil([] { return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(1)) == 0; }));
    TakeSnapshots();
}

WithoutContent::WithoutContent()
{
    // The current display is closed before it is reopened in a folder whose data/ exists but is
    // empty.
    CloseDisplay();
    const std::string folder = TestPaths::MakeScratchFolder("widgets-without-content");
    fs::create_directories(folder + "/data");
    OpenDisplayIn(folder);
}

WithoutContent::~WithoutContent()
{
    CloseDisplay();
    // Restores the normal fixture display when the object goes out of scope.
    OpenDisplayIn(FixtureFolder());
}

Rgb BrightestIn(const Picture& picture, int x, int y, int w, int h)
{
    // Starts at black, so an empty region (w or h of 0 or less) returns black. Each channel is
    // maximised on its own: pixels (200, 10, 0) and (50, 90, 30) give (200, 90, 30), which need
    // not be any single pixel's colour.
    Rgb brightest = {0, 0, 0};
    for (int row = y; row < y + h; ++row)
    {
        for (int column = x; column < x + w; ++column)
        {
            const Rgb colour = picture.GetRgb(column, row);
            brightest.r = std::max(brightest.r, colour.r);
            brightest.g = std::max(brightest.g, colour.g);
            brightest.b = std::max(brightest.b, colour.b);
        }
    }
    return brightest;
}
