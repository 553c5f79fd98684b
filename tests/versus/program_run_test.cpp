// The program itself, started for the map editor on an X server of its
// own and driven by mouse: after the splash screen it asks for the size of
// a new map instead of showing the main menu, and a size opens the battle
// screen on an empty map without the menu backdrop.
#include "menu_fixture.h"

#include "frontend/new_map_screen.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "support/screen/in_process_display.h"
#include "support/screen/screen_program.h"
#include "support/screen/wait_until.h"
#include "support/test_paths.h"

#include <filesystem>

namespace
{
    const int WAIT_MS = 60000;

    // The battle screen: the board above the bar, an empty map's grass, and
    // the bar's side, turn and funds.
    struct Box
    {
        int x;
        int y;
        int w;
        int h;
    };
    const Box BOARD{0, 0, 1024, 640};
    const Rgb GRASS{124, 160, 74};
    // Where the panels of the screen's transition leave last.
    const Box LEFT_EDGE{0, 0, 80, 640};
    const Box SIDE_BAR_TEXTS{0, 668, 300, 90};

    bool ShowsEmptyBoard(const Picture& shot)
    {
        return shot.ShareNear(BOARD.x, BOARD.y, BOARD.w, BOARD.h, GRASS, 40) >= 0.9 &&
               shot.ShareNear(LEFT_EDGE.x, LEFT_EDGE.y, LEFT_EDGE.w, LEFT_EDGE.h, GRASS, 40) >= 0.9;
    }

    Box BoxOf(const Widget& widget)
    {
        return Box{widget.GetX(), widget.GetY(), widget.GetSizeX(), widget.GetSizeY()};
    }

    double ShareAlike(const Picture& a, const Picture& b, const Box& box)
    {
        return ::ShareAlike(a, b, box.x, box.y, box.w, box.h, 24);
    }
}

class ProgramRunTest : public MenuTest
{
};

TEST_F(ProgramRunTest, StartedForTheMapEditorTheProgramAsksForASizeAndOpensAnEmptyMap)
{
    // What the program will show, drawn here first: the size menu, and the
    // battle screen's bar over an empty small map. The pointer rests in a
    // corner, here and there, clear of what is compared.
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(1020, 760));
    NewMapScreen* sizes = new NewMapScreen();
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(sizes);
    RunFrames(3);
    const Picture sizesReference = Screenshot("reference-new-map");
    const Box menuBox = BoxOf(*sizes->GetMenu());
    const Box smallItem = BoxOf(*sizes->GetMenu()->GetItemWidget(NewMapScreen::SMALL_ID));
    sizes->TextMenuWidget_Activated(NewMapScreen::SMALL_ID);
    // Grass all over the board once the screen has come in and the
    // transition's panels have gone.
    Picture mapReference;
    ASSERT_TRUE(RunUntil([&] {
        mapReference = CaptureShownFrame();
        return ShowsEmptyBoard(mapReference);
    }, WAIT_MS));
    mapReference.SavePng(ScreenshotPath("versus-reference-new-map-small"));
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
    RunFrames(2);

    // The folder laid out as an installed game.
    std::filesystem::create_symlink(TestPaths::Built("data/menu_scene"), mFolder + "/data/menu_scene");
    std::filesystem::create_symlink(GAME_PROGRAM, mFolder + "/corvellan");
    ScreenProgram program({mFolder + "/corvellan", {"--map-editor"}, {}, mFolder});
    ASSERT_TRUE(program.IsStarted());
    ASSERT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();
    XInput& input = program.GetInput();
    input.MouseMove(1020, 760);

    Picture shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = program.TakeScreenshot();
            return ShareAlike(shot, sizesReference, menuBox) >= 0.97;
        },
        WAIT_MS, 50))
        << "the size menu did not come after the splash screen";
    shot.SavePng(ScreenshotPath("versus-run-new-map"));

    ASSERT_TRUE(input.ClickAt(smallItem.x + smallItem.w / 2, smallItem.y + smallItem.h / 2));
    input.MouseMove(1020, 760);
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = program.TakeScreenshot();
            return ShowsEmptyBoard(shot) && ShareAlike(shot, mapReference, SIDE_BAR_TEXTS) >= 0.97;
        },
        WAIT_MS, 50))
        << "no empty map: " << ShareAlike(shot, mapReference, SIDE_BAR_TEXTS) << " of the bar alike";
    shot.SavePng(ScreenshotPath("versus-run-new-map-small"));

    program.Terminate();
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(0, program.GetExitStatus());
    EXPECT_EQ("", program.GetErrorOutput());
}
