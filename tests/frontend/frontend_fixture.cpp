/*
 * Sets up and drives the front-end tests. A global environment builds one scratch working folder
 * for the whole program, with the built data linked in, three test missions written and the media
 * and tables started. Each test then empties the savegames, seeds the decoration random, starts
 * the GUI and settings and parks the pointer. Most input helpers build SDL events and hand them
 * straight to the GUI root, while ClickForReal moves the display's real pointer and runs frames
 * until the game has seen it. The popup helpers walk the one shown popup's widget tree, and
 * WaitForScreen polls another program's screenshots against a reference box.
 */
#include "frontend_fixture.h"

#include "application/application.h"
#include "audio/audio_sys.h"
#include "game/game_settings.h"
#include "gui/group_widget.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "support/screen/game_folder.h"
#include "support/screen/screen_services.h"
#include "support/test_paths.h"
#include "utils/decoration_random.h"

#include <SDL.h>

#include <filesystem>

namespace
{
    namespace fs = std::filesystem;

    // Set by FrontendServices::SetUp; every path helper builds on it, so it is empty until that
    // environment has run.
    std::string gFolder;

    void WriteMission(const std::string& fileName, int number, const std::string& name, bool startsUnlocked,
                      const std::string& unlocks)
    {
        // One key=value line per field: number 2, name "Harbour Raid", locked, unlocking "Mountain
        // Road" gives "type=campaign\nmission_number=2\nname=Harbour
        // Raid\nstarts_unlocked=0\nunlocks=Mountain Road\n".
        TestPaths::WriteWholeFile(gFolder + "/data/missions/campaign/" + fileName,
                                  "type=campaign\nmission_number=" + std::to_string(number) + "\nname=" + name +
                                      "\nstarts_unlocked=" + (startsUnlocked ? "1" : "0") + "\nunlocks=" +
                                      unlocks + "\n");
    }

    // The services that start-up brings up before the first screen, once for
    // the whole program: opening the display takes a good part of a second.
    class FrontendServices : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            gFolder = TestPaths::MakeScratchFolder("frontend");
            // savegames and missions are left out of the links because they get real folders below
            // and per test, so writes land in the scratch folder.
            LinkBuiltEntries(TestPaths::Built("data"), gFolder + "/data", {"savegames", "missions"});
            LinkBuiltEntries(TestPaths::Built("data/missions"), gFolder + "/data/missions", {"campaign"});
            fs::create_directories(gFolder + "/data/missions/campaign");
            WriteMission("a.mis", 1, "Border Patrol", true, "Harbour Raid");
            WriteMission("b.mis", 2, "Harbour Raid", false, "Mountain Road");
            WriteMission("c.mis", 3, "Mountain Road", false, "");
            // The game and the tests open relative "data/..." paths, which now resolve inside the
            // scratch folder.
            fs::current_path(gFolder);

            ASSERT_TRUE(ScreenServices::StartMediaAndTables(ScreenServices::WITH_CARDS));
        }

        void TearDown() override { ScreenServices::StopMediaAndTables(); }
    };

    // Environments end in the reverse order: the services before the server.
    ::testing::Environment* const gServer = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());
    ::testing::Environment* const gServices = ::testing::AddGlobalTestEnvironment(new FrontendServices());

    void Deliver(SDL_Event& event)
    {
        Gui::GetSingleton()->ProcessSDLEvent(event);
    }

    void DeliverButton(Uint8 type, int x, int y)
    {
        // Zero-filled so every field not set below is zero.
        SDL_Event event = {};
        event.type = type;
        event.button.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // The casts to Uint16 make a negative coordinate wrap to a large value.
        event.button.x = static_cast<Uint16>(x);
        event.button.y = static_cast<Uint16>(y);
        Deliver(event);
    }
}

void FrontendTest::SetUp()
{
    std::error_code ignored;
    // The error_code overload keeps a missing folder from throwing.
    fs::remove_all(gFolder + "/data/savegames", ignored);
    fs::create_directories(gFolder + "/data/savegames/campaign");
    fs::create_directories(gFolder + "/data/savegames/versus");

    // Each test sees the same stars and names.
    SeedDecorationRandom(1);
    Keyboard::DisableKeyRepeat();
    ScreenServices::StartGuiAndSettings();
    GameSettings::GetSingleton()->SetVolumeSink(AudioSys::GetSingleton());
    // Done last, after the GUI is up, because ParkPointer runs a frame.
    ParkPointer();
}

// The pointer drawn and the item it hovers follow the display's real
// pointer, which stays where an earlier test left it (at first the middle of
// the screen, over a menu item): each test starts with it in the top-left
// corner, clear of every screen's items, so that a test shows the same run
// alone as after the others.
void FrontendTest::ParkPointer()
{
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(0, 0));
    ASSERT_TRUE(WaitUntil(
        [] {
            // SDL_GetMouseState reports only what pumped events have delivered, so the pump must
            // come first; the -1 start values keep an unfilled read from passing as (0, 0).
            SDL_PumpEvents();
            int x = -1;
            int y = -1;
            SDL_GetMouseState(&x, &y);
            return x == 0 && y == 0;
        },
        WAIT_MS, 1));
    // Lets the GUI take in the new pointer position, so no item stays hovered.
    Frame();
}

void FrontendTest::RestartServices()
{
    ScreenServices::StopAll();
    ASSERT_TRUE(ScreenServices::StartAll(ScreenServices::WITH_CARDS));
    // Attached again after the restart, as SetUp does.
    GameSettings::GetSingleton()->SetVolumeSink(AudioSys::GetSingleton());
    ParkPointer();
}

void FrontendTest::ClickForReal(const Spot& spot)
{
    XInput input = InProcessDisplay::GetInput();
    ASSERT_TRUE(input.MouseMove(spot.x, spot.y));
    // The click is sent only once the game's own Mouse reports the spot, so the press lands where
    // it was aimed.
    ASSERT_TRUE(RunFramesUntil(
        [&] { return Mouse::GetSingleton()->GetX() == spot.x && Mouse::GetSingleton()->GetY() == spot.y; }));
    ASSERT_TRUE(input.Click(1));
    // The press and the release each reach the widgets in a frame.
    Frames(3);
}

bool FrontendTest::RunFramesUntil(const std::function<bool()>& condition)
{
    // Each poll runs a frame before checking, so the condition sees state updated by that frame.
    return WaitUntil(
        [&] {
            Frame();
            return condition();
        },
        WAIT_MS, 1);
}

void FrontendTest::TearDown()
{
    ScreenServices::StopGuiAndSettings();
    AudioSys::GetSingleton()->StopMusic();
}

std::string FrontendTest::PathOf(const std::string& relative)
{
    return gFolder + "/" + relative;
}

GroupWidget* FrontendTest::Screens() const
{
    return Gui::GetSingleton()->GetTopLevelGroupWidget();
}

unsigned FrontendTest::CountScreens() const
{
    return Screens()->GetChildCount();
}

void FrontendTest::Frame(float dt)
{
    Application::ProcessEvents();
    Application::UpdateFrame(dt);
}

void FrontendTest::Frames(int count, float dt)
{
    for (int i = 0; i < count; ++i)
        Frame(dt);
}

void FrontendTest::MouseMove(int x, int y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    Deliver(event);
}

void FrontendTest::MouseDown(int x, int y)
{
    DeliverButton(SDL_MOUSEBUTTONDOWN, x, y);
}

void FrontendTest::MouseUp(int x, int y)
{
    DeliverButton(SDL_MOUSEBUTTONUP, x, y);
}

void FrontendTest::Click(int x, int y)
{
    // The move comes first so the widgets see the pointer over the spot before the press, as a
    // real click would give them.
    MouseMove(x, y);
    MouseDown(x, y);
    MouseUp(x, y);
}

void FrontendTest::Key(int sym, int unicode)
{
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<SDLKey>(sym);
    event.key.keysym.unicode = static_cast<Uint16>(unicode);
    Deliver(event);
    event.type = SDL_KEYUP;
    event.key.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    Deliver(event);
}

void FrontendTest::Type(const std::string& text)
{
    // Capitals get the lower-case key code and keep the typed character: 'A' sends code 'a' with
    // character 'A'. No shift key is sent.
    for (char c : text)
        Key(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c, c);
}

namespace
{
    // Every widget of that type below the group, in drawing order.
    template <typename T>
    void Collect(const GroupWidget* group, std::vector<const T*>& found)
    {
        // Depth first: a child that is both a T and a group is collected and then searched.
        for (unsigned i = 0; i < group->GetChildCount(); ++i)
        {
            const Widget* child = group->GetChild(i);
            if (const T* widget = dynamic_cast<const T*>(child))
                found.push_back(widget);
            if (const GroupWidget* inner = dynamic_cast<const GroupWidget*>(child))
                Collect(inner, found);
        }
    }
}

bool FrontendTest::FindPopupAnswer(const std::string& text, Spot& spot) const
{
    // Find gives null when two popups are shown too, so that case also answers false.
    const PopupWidget* popup = Find<PopupWidget>();
    if (popup == nullptr)
        return false;
    std::vector<const ClickableTextWidget*> answers;
    Collect(popup, answers);
    for (const ClickableTextWidget* answer : answers)
    {
        if (answer->GetText() == text)
        {
            // The first match in drawing order wins.
            spot = CentreOf(answer);
            return true;
        }
    }
    return false;
}

bool FrontendTest::AnswerPopup(const std::string& text)
{
    Spot spot;
    if (!FindPopupAnswer(text, spot))
        return false;
    Click(spot.x, spot.y);
    return true;
}

std::string FrontendTest::PopupText() const
{
    const PopupWidget* popup = Find<PopupWidget>();
    if (popup == nullptr)
        return "";
    std::vector<const TextWidget*> lines;
    Collect(popup, lines);
    std::string text;
    // The lines are joined without a separator, so the text relies on wrapped lines keeping their
    // trailing space.
    for (const TextWidget* line : lines)
        text += line->GetText();
    // Wrapped lines end with a space.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

Picture FrontendTest::Show(const std::string& name)
{
    // Drawn first so the capture holds the current state and not the last frame drawn.
    Application::DrawFrame();
    Picture frame = CaptureShownFrame();
    frame.SavePng(ScreenshotPath("frontend-" + name));
    return frame;
}

Spot CentreOf(const Widget* widget)
{
    // Integer halving: x 10 with width 5 gives 12.
    return Spot{widget->GetX() + widget->GetSizeX() / 2, widget->GetY() + widget->GetSizeY() / 2};
}

Picture FrontendTest::Reference(GroupWidget* screen, const std::string& name)
{
    Screens()->AddChild(screen);
    Frame();
    return Show("reference-" + name);
}

void FrontendTest::Clear()
{
    Screens()->RemoveAllChildren();
    Frame();
}

::testing::AssertionResult FrontendTest::WaitForScreen(ScreenProgram& program, const Picture& reference,
                                                       const Box& box, const std::string& name)
{
    Picture shot;
    double share = 0.0;
    // Retakes the program's screenshot every 50 until at least 97% of the box matches the
    // reference within 24, or WAIT_MS runs out.
    const bool shown = WaitUntil(
        [&] {
            shot = program.TakeScreenshot();
            share = ShareAlike(shot, reference, box.x, box.y, box.w, box.h, 24);
            return share >= 0.97;
        },
        WAIT_MS, 50);
    // Saved whether it matched or not, so a failure leaves the last screenshot to look at.
    shot.SavePng(ScreenshotPath("frontend-run-" + name));
    if (shown)
        return ::testing::AssertionSuccess();
    // Reports the last share measured, for example 0.91, beside the screenshot's name.
    return ::testing::AssertionFailure() << name << " not shown: " << share << " alike, see screenshots/frontend-run-"
                                         << name << ".png";
}

bool FrontendTest::ClickAt(ScreenProgram& program, const Spot& spot)
{
    return program.GetInput().ClickAt(spot.x, spot.y);
}
