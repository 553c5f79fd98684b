/*
 * Runs the real front end inside the test process, in a scratch folder made for each test, with
 * frames driven one by one from the test. SetUp names and fills the folder, links the built data
 * into it, moves the current directory there and starts the services. TearDown stops the services,
 * lets go of the port lock and returns to the earlier directory. Input goes in as real mouse and
 * keyboard events through the in-process display, and each helper runs frames until the widgets
 * have seen it.
 */
#include "menu_fixture.h"

#include "application/application.h"
#include "game/game.h"
#include "gui/group_widget.h"
#include "gui/gui.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "support/game_port_lock.h"
#include "support/screen/game_folder.h"
#include "support/screen/screen_services.h"
#include "support/test_paths.h"
#include "support/versus_mission.h"

#include <SDL.h>

#include <filesystem>

namespace
{
    ::testing::Environment* const gDisplay = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());

    // A fixed step handed to every frame: 0.016 s gives 62.5 frames for each second of the
    // program's time.
    const float FRAME_SECONDS = 0.016f;
}

// Used by FindScreen to walk the top-level group in child order.
Widget* GetTopLevelChild(unsigned index)
{
    return Gui::GetSingleton()->GetTopLevelGroupWidget()->GetChild(index);
}

unsigned MenuTest::GetScreenCount() const
{
    return Gui::GetSingleton()->GetTopLevelGroupWidget()->GetChildCount();
}

MenuTest::MenuTest() = default;

MenuTest::~MenuTest() = default;

void MenuTest::HoldGamePort()
{
    // Replaces any lock this test already holds; Hold blocks until the lock is free, and a failure
    // names the lock's path.
    mPortLock.reset(new GamePortLock());
    ASSERT_TRUE(mPortLock->Hold()) << "the lock on the game's port at " << GamePortLock::PATH;
}

void MenuTest::SetUp()
{
    namespace fs = std::filesystem;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the suite and the test; each '/' becomes '-' so a name such as "Suite/Case/0"
    // makes one folder, "Suite-Case-0", and not nested ones.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '-';
    mFolder = TestPaths::MakeScratchFolder(name);
    fs::create_directories(mFolder + "/data/savegames/versus");
    fs::create_directories(mFolder + "/data/savegames/campaign");
    // Everything the build made but the saves, which are the test's own, and
    // the backdrop's pictures, whose drawing in every frame would only slow
    // the tests down (the backdrop itself still comes and goes).
    LinkBuiltEntries(TestPaths::Built("data"), mFolder + "/data", {"savegames", "menu_scene"});
    // Recorded before the move, so that TearDown can return to it.
    mPreviousFolder = fs::current_path().string();
    fs::current_path(mFolder);

    // A fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(ScreenServices::StartAll(ScreenServices::WITH_CARDS));
}

void MenuTest::TearDown()
{
    // The services stop before the port lock is released, so the next holder finds the port free.
    ScreenServices::StopAll();
    mPortLock.reset();
    std::error_code error;
    // The error_code overload keeps a failed directory change from throwing out of TearDown.
    std::filesystem::current_path(mPreviousFolder, error);
}

void MenuTest::RunFrame()
{
    // Pending events first, so that input sent before this call reaches the widgets in this same
    // frame.
    Application::ProcessEvents();
    Application::RunFrame(FRAME_SECONDS);
}

void MenuTest::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        RunFrame();
}

bool MenuTest::RunUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return WaitUntil(
        [&] {
            RunFrame();
            // Runs one frame before each check, so the condition is first tested after a frame.
            return condition();
        },
        timeoutMs, 1);
}

void MenuTest::ClickAt(int x, int y)
{
    XInput input = InProcessDisplay::GetInput();
    ASSERT_TRUE(input.MouseMove(x, y));
    // Waits until the program's mouse reports the exact point, so the click lands where it was
    // aimed.
    ASSERT_TRUE(RunUntil([&] { return Mouse::GetSingleton()->GetX() == x && Mouse::GetSingleton()->GetY() == y; }));
    ASSERT_TRUE(input.Click(1));
    // The press and the release each reach the widgets in a frame.
    RunFrames(3);
}

void MenuTest::ClickOn(const Widget& widget)
{
    // The middle in whole pixels: a widget at x 100 and 51 wide is clicked at x 125.
    ClickAt(widget.GetX() + widget.GetSizeX() / 2, widget.GetY() + widget.GetSizeY() / 2);
}

void MenuTest::ShiftClickOn(const Widget& widget)
{
    XInput input = InProcessDisplay::GetInput();
    ASSERT_TRUE(input.KeyDown("shift"));
    // The click is sent only once the program sees Shift held, and the release is waited for as
    // well, so the next step never finds Shift still down.
    ASSERT_TRUE(RunUntil([] { return Keyboard::GetSingleton()->IsKeyDown(SDLK_LSHIFT); }));
    RunFrames(2);
    ClickOn(widget);
    ASSERT_TRUE(input.KeyUp("shift"));
    ASSERT_TRUE(RunUntil([] { return !Keyboard::GetSingleton()->IsKeyDown(SDLK_LSHIFT); }));
}

void MenuTest::PressKey(const std::string& key)
{
    ASSERT_TRUE(InProcessDisplay::GetInput().Key(key));
    RunFrames(3);
}

void MenuTest::TypeText(const std::string& text)
{
    ASSERT_TRUE(InProcessDisplay::GetInput().Type(text));
    RunFrames(3);
}

Picture MenuTest::Screenshot(const std::string& name)
{
    // One more frame first, so the captured frame shows the latest state; every file name gets the
    // "versus-" prefix.
    RunFrame();
    Picture frame = CaptureShownFrame();
    frame.SavePng(ScreenshotPath("versus-" + name));
    return frame;
}

Game* MenuTest::LoadVersusMission(const std::string& name, int axisType, bool fog)
{
    // The allies are always the local user; only the axis type comes from the caller.
    return LoadShippedVersusMission(name, Player::TYPE_LOCAL_USER, static_cast<Player::Type>(axisType), fog);
}
