// The program itself, each copy on an X server of its own, driven by mouse
// and keys where the screens drawn here put their controls. Started for the
// map editor, after the splash screen it asks for the size of a new map
// instead of showing the main menu, and a size opens the battle screen on
// an empty map without the menu backdrop. Two copies start a network match
// from the menus: one hosts, the other joins by address.
#include "menu_fixture.h"

#include "frontend/choose_versus_map_screen.h"
#include "frontend/connect_screen2.h"
#include "frontend/main_menu_screen.h"
#include "frontend/new_map_screen.h"
#include "frontend/versus_menu_screen.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "game_view/game_view.h"
#include "gui/gui.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "support/screen/game_folder.h"
#include "support/screen/in_process_display.h"
#include "support/screen/screen_program.h"
#include "support/screen/wait_until.h"
#include "support/screen/widget_box.h"

namespace
{
    const int WAIT_MS = 60000;

    // The battle screen: the board above the bar, an empty map's grass, and
    // the bar's side, turn and funds.
    const Box BOARD{0, 0, 1024, 640};
    const Rgb GRASS{124, 160, 74};
    // Where the panels of the screen's transition leave last, and their
    // dark metal.
    const Box LEFT_EDGE{0, 0, 80, 640};
    const Rgb TRANSITION_PANEL{39, 45, 51};
    const Box SIDE_BAR_TEXTS{0, 668, 300, 90};

    bool ShowsEmptyBoard(const Picture& shot)
    {
        return shot.ShareNear(BOARD.x, BOARD.y, BOARD.w, BOARD.h, GRASS, 40) >= 0.9 &&
               shot.ShareNear(LEFT_EDGE.x, LEFT_EDGE.y, LEFT_EDGE.w, LEFT_EDGE.h, GRASS, 40) >= 0.9;
    }

    double ShareAlike(const Picture& a, const Picture& b, const Box& box)
    {
        return ::ShareAlike(a, b, box.x, box.y, box.w, box.h, 24);
    }
}

class ProgramRunTest : public MenuTest
{
protected:
    // Shows the screen here, keeps its picture and takes it away again; the
    // screen is deleted at the next frame.
    Picture Reference(Widget* screen, const std::string& name)
    {
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(screen);
        RunFrames(3);
        const Picture picture = Screenshot("reference-" + name);
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(screen);
        return picture;
    }

    // Waits until the program shows the box as the reference does.
    static ::testing::AssertionResult WaitForScreen(ScreenProgram& program, const Picture& reference, const Box& box,
                                                    const std::string& name)
    {
        Picture shot;
        const bool shown = WaitUntil(
            [&] {
                shot = program.TakeScreenshot();
                return ShareAlike(shot, reference, box) >= 0.97;
            },
            WAIT_MS, 50);
        shot.SavePng(ScreenshotPath("versus-run-" + name));
        if (shown)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name << " not shown: " << ShareAlike(shot, reference, box)
                                             << " alike, see screenshots/versus-run-" << name << ".png";
    }

    // Clicks in the middle of the box; the pointer then rests in a corner,
    // where it lights up nothing that is compared.
    static bool ClickOn(ScreenProgram& program, const Box& box)
    {
        return program.GetInput().ClickAt(box.x + box.w / 2, box.y + box.h / 2) &&
               program.GetInput().MouseMove(1020, 760);
    }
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
    const Box menuBox = BoxOf(sizes->GetMenu());
    const Box smallItem = BoxOf(sizes->GetMenu()->GetItemWidget(NewMapScreen::SMALL_ID));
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

    const std::string folder = MakeGameFolder("versus-run-map-editor", GAME_PROGRAM);
    ScreenProgram program({folder + "/corvellan", {"--map-editor"}, {}, folder});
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

TEST_F(ProgramRunTest, TwoProgramsStartANetworkMatchFromTheMenus)
{
    // The screens on the way, drawn here first, and where their controls are.
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(1020, 760));
    Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
    MainMenuScreen* mainMenu = new MainMenuScreen();
    const Box mainMenuBox = BoxOf(mainMenu->GetMenu());
    const Box versusItem = BoxOf(mainMenu->GetMenu()->GetItemWidget(MainMenuScreen::VERSUS_ID));
    const Picture mainMenuReference = Reference(mainMenu, "main-menu");

    VersusMenuScreen* versusMenu = new VersusMenuScreen();
    const Box versusMenuBox = BoxOf(versusMenu->GetMenu());
    const Box newVersusItem = BoxOf(versusMenu->GetMenu()->GetItemWidget(VersusMenuScreen::NEW_VERSUS_ID));
    const Box connectItem = BoxOf(versusMenu->GetMenu()->GetItemWidget(VersusMenuScreen::CONNECT_ID));
    const Picture versusMenuReference = Reference(versusMenu, "versus-menu");

    ChooseVersusMapScreen* chooser = new ChooseVersusMapScreen(false);
    int skirmishRow = -1;
    for (int row = 0; row < chooser->GetRowCount(); ++row)
    {
        if (chooser->GetMission(row)->GetName() == "Skirmish")
            skirmishRow = row;
    }
    ASSERT_GE(skirmishRow, 0);
    ASSERT_LT(skirmishRow, static_cast<int>(ChooseVersusMapScreen::VISIBLE_ROW_COUNT));
    const Box listBox = BoxOf(chooser->GetMissionMenu());
    const Box skirmishItem = BoxOf(chooser->GetMissionMenu()->GetItemWidget(skirmishRow));
    // The opponent's buttons in their order: computer, remote, hotseat.
    const Box remoteButton = BoxOf(chooser->GetOpponentGroup()->GetChild(1));
    const Box startButton = BoxOf(chooser->GetStartButton());
    const Picture chooserReference = Reference(chooser, "chooser");

    ConnectScreen2* join = new ConnectScreen2();
    const Box joinBox = BoxOf(join->GetConnectButton());
    const Box addressField = BoxOf(join->GetAddressField());
    const Picture joinReference = Reference(join, "join");

    PopupWidget* waiting = new PopupWidget("Waiting for connection...", {PopupWidget::Item("Cancel", 0, 27)}, nullptr);
    const Box waitingBox = BoxOf(waiting);
    const Picture waitingReference = Reference(waiting, "host-waiting");

    // The battle screen's bar, whatever the map: its metal between the texts
    // and the buttons.
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
    RunFrames(2);
    new GameView(Game::CreateNewMap(14, 12), true);
    Picture battleReference;
    ASSERT_TRUE(RunUntil(
        [&] {
            battleReference = CaptureShownFrame();
            return ShowsEmptyBoard(battleReference);
        },
        WAIT_MS));
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
    RunFrames(2);
    const Box barMetal{300, 668, 450, 90};

    ScreenProgram host({MakeGameFolder("versus-run-host", GAME_PROGRAM) + "/corvellan", {}, {}, ""});
    ScreenProgram joiner({MakeGameFolder("versus-run-joiner", GAME_PROGRAM) + "/corvellan", {}, {}, ""});
    for (ScreenProgram* program : {&host, &joiner})
    {
        ASSERT_TRUE(program->IsStarted());
        ASSERT_TRUE(program->WaitForWindow("Corvellan")) << program->GetWindowTree();
        program->GetInput().MouseMove(1020, 760);
    }

    // The host: "Versus", "New Versus", the small map, a remote player, Start.
    ASSERT_TRUE(WaitForScreen(host, mainMenuReference, mainMenuBox, "host-main-menu"));
    ASSERT_TRUE(ClickOn(host, versusItem));
    ASSERT_TRUE(WaitForScreen(host, versusMenuReference, versusMenuBox, "host-versus-menu"));
    ASSERT_TRUE(ClickOn(host, newVersusItem));
    ASSERT_TRUE(WaitForScreen(host, chooserReference, listBox, "host-chooser"));
    ASSERT_TRUE(ClickOn(host, skirmishItem));
    ASSERT_TRUE(ClickOn(host, remoteButton));
    ASSERT_TRUE(ClickOn(host, startButton));
    ASSERT_TRUE(WaitForScreen(host, waitingReference, waitingBox, "host-waiting"));

    // The joiner: "Versus", "Connect", the address, Enter.
    ASSERT_TRUE(WaitForScreen(joiner, mainMenuReference, mainMenuBox, "joiner-main-menu"));
    ASSERT_TRUE(ClickOn(joiner, versusItem));
    ASSERT_TRUE(WaitForScreen(joiner, versusMenuReference, versusMenuBox, "joiner-versus-menu"));
    ASSERT_TRUE(ClickOn(joiner, connectItem));
    ASSERT_TRUE(WaitForScreen(joiner, joinReference, joinBox, "joiner-join"));
    ASSERT_TRUE(ClickOn(joiner, addressField));
    ASSERT_TRUE(joiner.GetInput().Type("127.0.0.1"));
    ASSERT_TRUE(joiner.GetInput().Key("Return"));

    EXPECT_TRUE(WaitForScreen(host, battleReference, barMetal, "host-battle"));
    EXPECT_TRUE(WaitForScreen(joiner, battleReference, barMetal, "joiner-battle"));
    // Pictures of both once the transition's panels have left the board.
    for (ScreenProgram* program : {&host, &joiner})
    {
        Picture shot;
        EXPECT_TRUE(WaitUntil(
            [&] {
                shot = program->TakeScreenshot();
                return shot.ShareNear(0, 0, 80, 250, TRANSITION_PANEL, 24) < 0.5;
            },
            WAIT_MS, 50));
        shot.SavePng(ScreenshotPath(program == &host ? "versus-run-host-match" : "versus-run-joiner-match"));
    }

    for (ScreenProgram* program : {&joiner, &host})
    {
        program->Terminate();
        ASSERT_TRUE(program->WaitForExit());
        EXPECT_EQ(0, program->GetExitStatus());
        EXPECT_EQ("", program->GetErrorOutput());
    }
}
