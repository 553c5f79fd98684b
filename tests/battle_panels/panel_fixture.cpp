/*
 * Sets up each panel test in a scratch folder of its own: SetUp writes a flat-coloured PNG for
 * every path StandIns lists, links the shipped font and tables, moves into the folder and starts
 * the screen services with a KeyRecorder on the GUI. Tests then write and load missions, show a
 * GameView and drive it with real X input through RunFrame, each time waiting until the recorder
 * or the mouse reports that the input arrived. PanelPictureColour tells a test the colour each
 * picture was written in, to match against screenshots taken by Shoot. TearDown stops the services
 * and returns to the previous folder.
 */
#include "panel_fixture.h"

#include "application/application.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/group_widget.h"
#include "gui/gui.h"
#include "input/mouse.h"
#include "key_recorder.h"
#include "support/match_builder.h"
#include "support/screen/game_folder.h"
#include "support/screen/screen_services.h"
#include "support/test_paths.h"

#include <filesystem>
#include <map>

namespace
{
    ::testing::Environment* const gDisplay = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());

    // Pixel size of one generated picture; its colour is not stored but derived from the path by
    // PanelPictureColour.
    struct StandIn
    {
        int width;
        int height;
    };

    // Every picture the panels ask for, at the size the game's own content
    // has, each in a flat colour of its own.
    std::map<std::string, StandIn> StandIns()
    {
        std::map<std::string, StandIn> pictures;
        pictures["data/gui/side_bar/back.png"] = {1024, 112};
        for (const char* button : {"end_turn", "show_grid", "menu", "prev_unit", "next_unit", "deck", "deck_flash"})
            pictures[std::string("data/gui/side_bar/") + button + ".png"] = {28, 28};
        for (const char* icon : {"attack_range", "movement_range", "vision_range", "ammo", "defense", "capture",
                                 "damage", "counter_damage"})
            pictures[std::string("data/gui/side_bar/") + icon + ".png"] = {16, 16};
        pictures["data/gui/halfsize_unit_icons/empty.png"] = {40, 40};
        pictures["data/gui/unit_info_sheet/back.png"] = {560, 544};
        // Two entries per unit type and team: for a type whose prefix is P, the allies get
        // halfsize_unit_icons/P/allies/default.png at 40 by 40 and
        // unit_info_sheet/units/allies/P.png at 256 by 256.
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            for (const char* team : {"allies", "axis"})
            {
                const std::string prefix = Unit::GetUnitFilePrefix(static_cast<UnitType>(type));
                pictures["data/gui/halfsize_unit_icons/" + prefix + "/" + team + "/default.png"] = {40, 40};
                pictures["data/gui/unit_info_sheet/units/" + std::string(team) + "/" + prefix + ".png"] = {256, 256};
            }
        }
        for (const char* button : {"tut_next_page", "tut_prev_page", "tut_minimize", "tut_unminimize"})
            pictures[std::string("data/gui/") + button + ".png"] = {24, 24};
        // Nine pieces for each of the two frame styles, 18 pictures in all, each 8 by 8.
        for (const char* frame : {"metal", "white"})
            for (const char* piece : {"inside", "top_left", "top_right", "bottom_left", "bottom_right", "top",
                                      "bottom", "left", "right"})
                pictures[std::string("data/gui/frames/") + frame + "/" + piece + ".png"] = {8, 8};
        pictures["data/gui/mouse_pointers/default.png"] = {16, 16};
        pictures["data/gui/editable_text_cursor.png"] = {2, 16};
        pictures["data/gui/editable_text_selection.png"] = {4, 4};
        return pictures;
    }

    // White frames are tinted by the game: they must be white.
    bool IsWhiteFrame(const std::string& path)
    {
        // True only when the path begins with this prefix, not when it merely contains it.
        return path.find("data/gui/frames/white/") == 0;
    }
}

Rgb PanelPictureColour(const std::string& path)
{
    if (IsWhiteFrame(path))
        return Rgb{255, 255, 255};
    // A std::map iterates its keys in sorted order, so n ends as the 1-based rank of the path
    // among all listed paths, and a path always gets the same colour.
    const std::map<std::string, StandIn> pictures = StandIns();
    int n = 1;
    for (const auto& picture : pictures)
    {
        if (picture.first == path)
            return Rgb{20 + (n * 37) % 220, 20 + (n * 71) % 220, 20 + (n * 113) % 220};
        ++n;
    }
    return Rgb{0, 0, 0};
}

void PanelTest::WritePictures() const
{
    for (const auto& picture : StandIns())
    {
        const std::string path = mFolder + "/" + picture.first;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const Rgb colour = PanelPictureColour(picture.first);
        Picture image(picture.second.width, picture.second.height);
        image.FillRect(0, 0, picture.second.width, picture.second.height, colour.r, colour.g, colour.b);
        // A failed save ends WritePictures with a fatal failure naming the path.
        ASSERT_TRUE(image.SavePng(path)) << path;
    }
}

void PanelTest::SetUp()
{
    namespace fs = std::filesystem;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    mFolder = TestPaths::MakeScratchFolder(std::string("panels-") + info->test_suite_name() + "-" + info->name());
    WritePictures();
    fs::create_directories(mFolder + "/data/missions");
    LinkDataFiles(mFolder, {"fonts/typewriter.ttf", "tables.txt", "cards.txt"});
    mPreviousFolder = fs::current_path().string();
    // Moving in before the services start lets their relative data/ paths resolve to the pictures
    // and links made above.
    fs::current_path(mFolder);

    ASSERT_TRUE(ScreenServices::StartAll(ScreenServices::WITHOUT_CARDS));
    mKeys = new KeyRecorder();
    // Added before any view, and moved back on top by ShowBattle once a view exists.
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(mKeys);
}

void PanelTest::TearDown()
{
    ScreenServices::StopAll();
    std::error_code error;
    // The error_code overload keeps a missing previous folder from throwing during teardown.
    std::filesystem::current_path(mPreviousFolder, error);
}

std::unique_ptr<MissionInfo> PanelTest::WriteMission(const std::string& extraLines)
{
    // Shared by every test in the process, so each mission file gets a new name: test-1.mis, then
    // test-2.mis.
    static int count = 0;
    const std::string path = mFolder + "/data/missions/test-" + std::to_string(++count) + ".mis";
    // Any occurrence of type= in the extra lines drops the default versus type, so the caller's
    // type is the only one written.
    const bool typed = extraLines.find("type=") != std::string::npos;
    TestPaths::WriteWholeFile(path, std::string(typed ? "" : "type=versus\n") +
                                        "name=Panel Test\nmap=data/missions/unused.map\n"
                                        "turns_for_max_speed_stars=5\nratio_for_max_technique_stars=200\n" +
                                        extraLines);
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(path));
    EXPECT_TRUE(mission) << path;
    return mission;
}

Game* PanelTest::LoadMatch(const MatchBuilder& match, const std::string& missionLines, CampaignProgress* campaign)
{
    std::unique_ptr<MissionInfo> mission = WriteMission(missionLines);
    if (!mission)
        return nullptr;
    // release hands the loaded Game to the caller; a failed mission load returned null above
    // instead.
    return match.Load(*mission, campaign).release();
}

GameView* PanelTest::ShowBattle(Game* game)
{
    GameView* view = new GameView(game, true);
    // The recorder stays on top, to see every key before the screen does.
    Gui::GetSingleton()->GetTopLevelGroupWidget()->MoveChildToTop(mKeys);
    return view;
}

bool PanelTest::SettleInTurn(const GameView* view)
{
    // The dynamic_cast yields null for any other state, so both an enabled view and the turn state
    // are required.
    return RunFramesUntil(
        [&] { return dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) && !view->IsDisabled(); });
}

void PanelTest::RunFrame(float dt)
{
    // Pending X events are taken in first, so input sent before this call is handled in this
    // frame.
    Application::ProcessEvents();
    Application::RunFrame(dt);
}

bool PanelTest::RunFramesUntil(const std::function<bool()>& condition, int timeoutMs)
{
    // Each try runs one frame before checking, so at least one frame runs even when the condition
    // already holds.
    return WaitUntil(
        [&] {
            RunFrame();
            return condition();
        },
        timeoutMs, 1);
}

void PanelTest::PressKey(const std::string& key)
{
    // Counting before sending makes the wait end on this press, not on one the recorder already
    // holds.
    const int seen = mKeys->GetCount();
    ASSERT_TRUE(InProcessDisplay::GetInput().Key(key));
    ASSERT_TRUE(RunFramesUntil([&] { return mKeys->GetCount() > seen; })) << key;
}

void PanelTest::PressKeyWith(const std::string& modifier, const std::string& key)
{
    XInput input = InProcessDisplay::GetInput();
    const int seen = mKeys->GetCount();
    // The modifier's own press reaches the recorder too, which is what this first wait counts.
    ASSERT_TRUE(input.KeyDown(modifier));
    // The widgets read modifiers from the previous frame's snapshot.
    ASSERT_TRUE(RunFramesUntil([&] { return mKeys->GetCount() > seen; }));
    // Two more frames so the snapshot the widgets read holds the modifier when the key arrives.
    RunFrame();
    RunFrame();
    const int withModifier = mKeys->GetCount();
    ASSERT_TRUE(input.Key(key));
    ASSERT_TRUE(RunFramesUntil([&] { return mKeys->GetCount() > withModifier; })) << modifier << "+" << key;
    // Released with a frame to deliver it, so the modifier does not carry into later input.
    ASSERT_TRUE(input.KeyUp(modifier));
    RunFrame();
}

void PanelTest::MovePointer(int x, int y)
{
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(x, y));
    const Mouse* mouse = Mouse::GetSingleton();
    ASSERT_TRUE(RunFramesUntil([&] { return mouse->GetX() == x && mouse->GetY() == y; })) << x << "," << y;
}

void PanelTest::ClickAt(int x, int y)
{
    // Moving first makes the click land at x, y; button 1 is what the recorder counts as a left
    // click.
    MovePointer(x, y);
    const int seen = mKeys->GetClickCount();
    ASSERT_TRUE(InProcessDisplay::GetInput().Click(1));
    ASSERT_TRUE(RunFramesUntil([&] { return mKeys->GetClickCount() > seen; })) << "click at " << x << "," << y;
}

Picture PanelTest::Shoot(const std::string& name)
{
    Application::DrawFrame();
    Picture frame = CaptureShownFrame();
    // The save's result is not checked; the captured frame is returned either way.
    frame.SavePng(ScreenshotPath("panels-" + name));
    return frame;
}
