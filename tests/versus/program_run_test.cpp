// The program itself, each copy on an X server of its own, driven by mouse
// and keys where the screens drawn here put their controls, and checked by
// what it shows against the same screens drawn here, by the files it
// writes and by how it ends. Started for the map editor, after the splash
// screen it asks for the size of a new map instead of showing the main
// menu, and a size opens the editor on an empty map. A player plays the
// computer with fog of war, saves, reopens the save and leaves. Two copies
// play a network match from the menus: one hosts, the other joins by
// address; both save the same match, and the host outlives the joiner.
#include "menu_fixture.h"

#include "frontend/choose_versus_map_screen.h"
#include "frontend/connect_screen2.h"
#include "frontend/load_versus_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/new_map_screen.h"
#include "frontend/save_load_widget.h"
#include "frontend/versus_menu_screen.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "game/player.h"
#include "game/save_game_header.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/hex_layout.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/editor.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/save_in_game.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/turn_info_widget.h"
#include "gui/gui.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "support/screen/game_folder.h"
#include "support/screen/in_process_display.h"
#include "support/screen/screen_program.h"
#include "support/screen/wait_until.h"
#include "support/screen/widget_box.h"
#include "support/test_paths.h"
#include "support/versus_mission.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

namespace
{
    const int WAIT_MS = 60000;

    // An empty map's grass.
    const Rgb GRASS{124, 160, 74};

    // The fixture map's infantry, face to face, and its mission's name.
    const char* const CLOSE_QUARTERS = "close_quarters";
    const char* const CLOSE_QUARTERS_NAME = "Close Quarters";
    const int ALLIED_INFANTRY_X = 3;
    const int AXIS_INFANTRY_X = 4;
    const int INFANTRY_Y = 2;

    double ShareAlike(const Picture& a, const Picture& b, const Box& box)
    {
        return ::ShareAlike(a, b, box.x, box.y, box.w, box.h, 24);
    }

    bool Alike(const Picture& a, const Picture& b, const Box& box)
    {
        return ShareAlike(a, b, box) >= 0.97;
    }

    // Texts differ in a few strokes only ("Turn 1", "Turn 2"), so they are
    // compared by the pixels that differ: none where the program draws the
    // same texts as this process, hundreds where it draws others.
    int PixelsApart(const Picture& a, const Picture& b, const Box& box)
    {
        return static_cast<int>((1.0 - ShareAlike(a, b, box)) * box.w * box.h + 0.5);
    }

    bool SameTexts(const Picture& a, const Picture& b, const Box& box)
    {
        return PixelsApart(a, b, box) <= 10;
    }

    bool OtherTexts(const Picture& a, const Picture& b, const Box& box)
    {
        return PixelsApart(a, b, box) >= 40;
    }

    // A unit that has acted in this turn is drawn darkened: a good part of
    // its box is near black, where a fresh unit has hardly any.
    bool ShowsActed(const Picture& shot, const Box& unit)
    {
        return shot.ShareNear(unit.x, unit.y, unit.w, unit.h, Rgb{16, 16, 16}, 16) >= 0.08;
    }

    Box Union(const Box& a, const Box& b)
    {
        const int x = std::min(a.x, b.x);
        const int y = std::min(a.y, b.y);
        return Box{x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
    }

    // The answers of a popup (or of any group) in their order.
    void CollectAnswers(const Widget* widget, std::vector<Box>& answers)
    {
        if (const auto* answer = dynamic_cast<const ClickableTextWidget*>(widget))
        {
            answers.push_back(BoxOf(answer));
            return;
        }
        if (const auto* group = dynamic_cast<const GroupWidget*>(widget))
        {
            for (unsigned i = 0; i < group->GetChildCount(); ++i)
                CollectAnswers(group->GetChild(i), answers);
        }
    }
}

class ProgramRunTest : public MenuTest
{
protected:
    // The menus on the way into a match, drawn here, and where their
    // controls are.
    struct Menus
    {
        Picture mainMenu;
        Box mainMenuBox;
        Box versusItem;
        Box exitItem;
        Picture versusMenu;
        Box versusMenuBox;
        Box newVersusItem;
        Box loadVersusItem;
        Box connectItem;
        Picture chooser;
        Box missionList;
        Box computerButton;
        Box remoteButton;
        Box fogBox;
        Box startButton;
        // The chooser's row of the mission named.
        Box missionItem;
    };

    // A battle at rest in the turn of the side played here, drawn here, and
    // its pause menu and save table.
    struct Battle
    {
        Picture picture;
        // The bar's side, turn and funds.
        Box texts;
        // Lit only when the side played here may end its turn.
        Box endTurnButton;
        // Lit whenever the match may be paused.
        Box menuButton;
        // The units of the fixture map, where the screen shows them.
        Box alliedInfantry;
        Box axisInfantry;
        // A tile beside each, which a selected infantry may move to.
        Box besideAlliedInfantry;
        Box besideAxisInfantry;
        Picture pauseMenu;
        Box pauseMenuBox;
        Box saveItem;
        Box quitItem;
        Picture saveTable;
        Box saveTableBox;
        Box newSaveRow;
    };

    // A popup drawn here and where its answers are.
    struct Popup
    {
        Picture picture;
        Box box;
        std::vector<Box> items;
    };

    void SetUp() override
    {
        MenuTest::SetUp();
        // The pointer rests in a corner, here and in the programs, clear of
        // what is compared.
        ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(1020, 760));
    }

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

    Menus DrawMenus(const std::string& missionName)
    {
        Menus menus;
        Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
        MainMenuScreen* mainMenu = new MainMenuScreen();
        menus.mainMenuBox = BoxOf(mainMenu->GetMenu());
        menus.versusItem = BoxOf(mainMenu->GetMenu()->GetItemWidget(MainMenuScreen::VERSUS_ID));
        menus.exitItem = BoxOf(mainMenu->GetMenu()->GetItemWidget(MainMenuScreen::EXIT_ID));
        menus.mainMenu = Reference(mainMenu, "main-menu");

        VersusMenuScreen* versusMenu = new VersusMenuScreen();
        menus.versusMenuBox = BoxOf(versusMenu->GetMenu());
        menus.newVersusItem = BoxOf(versusMenu->GetMenu()->GetItemWidget(VersusMenuScreen::NEW_VERSUS_ID));
        menus.loadVersusItem = BoxOf(versusMenu->GetMenu()->GetItemWidget(VersusMenuScreen::LOAD_VERSUS_ID));
        menus.connectItem = BoxOf(versusMenu->GetMenu()->GetItemWidget(VersusMenuScreen::CONNECT_ID));
        menus.versusMenu = Reference(versusMenu, "versus-menu");

        ChooseVersusMapScreen* chooser = new ChooseVersusMapScreen(false);
        int row = -1;
        for (int i = 0; i < chooser->GetRowCount(); ++i)
        {
            if (chooser->GetMission(i)->GetName() == missionName)
                row = i;
        }
        EXPECT_GE(row, 0) << missionName << " is not listed";
        EXPECT_LT(row, static_cast<int>(ChooseVersusMapScreen::VISIBLE_ROW_COUNT));
        menus.missionList = BoxOf(chooser->GetMissionMenu());
        menus.missionItem = BoxOf(chooser->GetMissionMenu()->GetItemWidget(std::max(row, 0)));
        // The opponent's buttons in their order: computer, remote, hotseat.
        menus.computerButton = BoxOf(chooser->GetOpponentGroup()->GetChild(0));
        menus.remoteButton = BoxOf(chooser->GetOpponentGroup()->GetChild(1));
        menus.fogBox = BoxOf(chooser->GetFogBox());
        menus.startButton = BoxOf(chooser->GetStartButton());
        menus.chooser = Reference(chooser, "chooser");
        return menus;
    }

    Popup DrawPopup(const std::string& text, const std::vector<std::string>& answers, const std::string& name)
    {
        std::vector<PopupWidget::Item> items;
        for (const std::string& answer : answers)
            items.emplace_back(answer, static_cast<int>(items.size()), 0);
        PopupWidget* widget = new PopupWidget(text, items, nullptr);
        Popup popup;
        popup.box = BoxOf(widget);
        CollectAnswers(widget, popup.items);
        EXPECT_EQ(answers.size(), popup.items.size()) << text;
        popup.items.resize(answers.size());
        popup.picture = Reference(widget, name);
        return popup;
    }

    // Plays the match here up to the first turn of the allies, played
    // here, then pauses it and opens its save table.
    Battle DrawBattle(Game* game, const std::string& name)
    {
        Battle battle;
        GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
        screens->RemoveAllChildren();
        RunFrames(2);
        EXPECT_TRUE(game) << "no match for " << name;
        if (!game)
            return battle;
        GameView* view = new GameView(game, true);
        SideBarWidget* sideBar = view->GetSideBarWidget();
        EXPECT_TRUE(RunUntil(
            [&] {
                return view->IsWipeComplete() && view->GetCamera()->IsAtDest() &&
                       sideBar->GetSlideProgress() >= 1.0f &&
                       dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) &&
                       !sideBar->GetEndTurnButton()->IsDisabled();
            },
            WAIT_MS))
            << name << ": the allies' turn did not come";
        battle.picture = Screenshot("reference-" + name);
        const TurnInfoWidget* turn = sideBar->GetTurnInfoWidget();
        battle.texts =
            Union(Union(BoxOf(turn->GetTeamText()), BoxOf(turn->GetTurnText())), BoxOf(turn->GetMoneyText()));
        battle.endTurnButton = BoxOf(sideBar->GetEndTurnButton());
        battle.menuButton = BoxOf(sideBar->GetMenuButton());
        const auto unitBox = [&](int tileX, int tileY) {
            int x = 0;
            int y = 0;
            HexLayout::GetTileCenter(tileX, tileY, x, y);
            x -= view->GetCamera()->GetScrollOffsetX();
            y -= view->GetCamera()->GetScrollOffsetY();
            return Box{x - 27, y - 32, 55, 65};
        };
        battle.alliedInfantry = unitBox(ALLIED_INFANTRY_X, INFANTRY_Y);
        battle.axisInfantry = unitBox(AXIS_INFANTRY_X, INFANTRY_Y);
        battle.besideAlliedInfantry = unitBox(ALLIED_INFANTRY_X - 1, INFANTRY_Y);
        battle.besideAxisInfantry = unitBox(AXIS_INFANTRY_X + 1, INFANTRY_Y);

        view->SetState(new GameViewStates::PauseMenu(view, false));
        GameViewStates::PauseMenu* pause = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            pause = dynamic_cast<GameViewStates::PauseMenu*>(view->GetState());
            return pause != nullptr;
        }));
        if (pause)
        {
            RunFrames(2);
            battle.pauseMenu = Screenshot("reference-" + name + "-pause");
            battle.pauseMenuBox = BoxOf(pause->GetMenu());
            battle.saveItem = BoxOf(pause->GetMenu()->GetItemWidget(GameViewStates::PauseMenu::SAVE_ID));
            battle.quitItem = BoxOf(pause->GetMenu()->GetItemWidget(GameViewStates::PauseMenu::QUIT_ID));
        }

        view->SetState(new GameViewStates::SaveInGame(view));
        const SaveLoadWidget* table = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            if (auto* save = dynamic_cast<GameViewStates::SaveInGame*>(view->GetState()))
            {
                for (unsigned i = 0; i < save->GetChildCount() && !table; ++i)
                    table = dynamic_cast<const SaveLoadWidget*>(save->GetChild(i));
            }
            return table != nullptr;
        }));
        if (table)
        {
            RunFrames(2);
            battle.saveTable = Screenshot("reference-" + name + "-save");
            battle.saveTableBox = BoxOf(table);
            battle.newSaveRow = BoxOf(table->GetVisibleRowWidgets(0).button);
        }
        screens->RemoveAllChildren();
        RunFrames(2);
        return battle;
    }

    // Waits until the program's screen passes the check, and keeps the last
    // screenshot under the step's name.
    static ::testing::AssertionResult WaitForShot(ScreenProgram& program, const std::string& name,
                                                  const std::function<bool(const Picture&)>& shows)
    {
        Picture shot;
        const bool shown = WaitUntil(
            [&] {
                shot = program.TakeScreenshot();
                return shows(shot);
            },
            WAIT_MS, 50);
        shot.SavePng(ScreenshotPath("versus-run-" + name));
        if (shown)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name << " not shown, see screenshots/versus-run-" << name << ".png";
    }

    // Waits until the program shows the box as the reference does.
    static ::testing::AssertionResult WaitForScreen(ScreenProgram& program, const Picture& reference, const Box& box,
                                                    const std::string& name)
    {
        double alike = 0.0;
        ::testing::AssertionResult result = WaitForShot(program, name, [&](const Picture& shot) {
            alike = ShareAlike(shot, reference, box);
            return alike >= 0.97;
        });
        if (!result)
            result << " (" << alike << " alike)";
        return result;
    }

    // Clicks in the middle of the box; the pointer then rests in a corner,
    // where it lights up nothing that is compared.
    static bool ClickOn(ScreenProgram& program, const Box& box)
    {
        return program.GetInput().ClickAt(box.x + box.w / 2, box.y + box.h / 2) &&
               program.GetInput().MouseMove(1020, 760);
    }

    // Clicks the unit of the side whose turn it is, and waits until the
    // tile beside it is marked as one it may move to: a click that came
    // before the selection took hold would be lost.
    static ::testing::AssertionResult SelectUnit(ScreenProgram& program, const Box& unit, const Box& beside,
                                                 const std::string& name)
    {
        const Picture before = program.TakeScreenshot();
        if (!ClickOn(program, unit))
            return ::testing::AssertionFailure() << "xdotool failed";
        return WaitForShot(program, name, [&](const Picture& shot) {
            return PixelsApart(shot, before, beside) >= beside.w * beside.h / 4;
        });
    }

    // Escape, "Save", the new save's row, the title, Enter: the program
    // says the save is complete; "Ok" leads back to the pause menu and
    // Escape back to the match.
    void SaveFromTheMatch(ScreenProgram& program, const Battle& battle, const Popup& saved, const std::string& title,
                          const std::string& name)
    {
        ASSERT_TRUE(program.GetInput().Key("Escape"));
        ASSERT_TRUE(WaitForScreen(program, battle.pauseMenu, battle.pauseMenuBox, name + "-pause"));
        ASSERT_TRUE(ClickOn(program, battle.saveItem));
        ASSERT_TRUE(WaitForScreen(program, battle.saveTable, battle.saveTableBox, name + "-save-table"));
        ASSERT_TRUE(ClickOn(program, battle.newSaveRow));
        ASSERT_TRUE(program.GetInput().Type(title));
        ASSERT_TRUE(program.GetInput().Key("Return"));
        ASSERT_TRUE(WaitForScreen(program, saved.picture, saved.box, name + "-saved"));
        ASSERT_TRUE(ClickOn(program, saved.items[0]));
        ASSERT_TRUE(WaitForScreen(program, battle.pauseMenu, battle.pauseMenuBox, name + "-pause-after-save"));
        ASSERT_TRUE(program.GetInput().Key("Escape"));
        ASSERT_TRUE(WaitForScreen(program, battle.picture, battle.menuButton, name + "-after-save"));
    }

    // Escape, "Quit", "Yes": the main menu.
    void QuitTheMatch(ScreenProgram& program, const Battle& battle, const Popup& abandon, const Menus& menus,
                      const std::string& name)
    {
        ASSERT_TRUE(program.GetInput().Key("Escape"));
        QuitFromThePauseMenu(program, battle, abandon, menus, name);
    }

    void QuitFromThePauseMenu(ScreenProgram& program, const Battle& battle, const Popup& abandon,
                              const Menus& menus, const std::string& name)
    {
        ASSERT_TRUE(WaitForScreen(program, battle.pauseMenu, battle.quitItem, name + "-pause"));
        ASSERT_TRUE(ClickOn(program, battle.quitItem));
        ASSERT_TRUE(WaitForScreen(program, abandon.picture, abandon.box, name + "-abandon"));
        ASSERT_TRUE(ClickOn(program, abandon.items[0]));
        ASSERT_TRUE(WaitForScreen(program, menus.mainMenu, menus.mainMenuBox, name + "-main-menu"));
    }

    // "Exit", "Yes": the program ends well and has said nothing wrong.
    void ExitTheGame(ScreenProgram& program, const Menus& menus, const Popup& exit, const std::string& name)
    {
        ASSERT_TRUE(ClickOn(program, menus.exitItem));
        ASSERT_TRUE(WaitForScreen(program, exit.picture, exit.box, name + "-exit"));
        ASSERT_TRUE(ClickOn(program, exit.items[0]));
        ASSERT_TRUE(program.WaitForExit()) << name << " still runs after \"Exit\", \"Yes\"";
        EXPECT_EQ(0, program.GetExitStatus());
        EXPECT_EQ("", program.GetErrorOutput());
    }

    static std::unique_ptr<Game> LoadSave(const std::string& path)
    {
        CampaignProgress* progress = nullptr;
        std::unique_ptr<Game> game(Game::LoadGame(path, &progress));
        EXPECT_EQ(nullptr, progress) << path;
        return game;
    }
};

TEST_F(ProgramRunTest, StartedForTheMapEditorTheProgramAsksForASizeAndOpensAnEmptyMap)
{
    // What the program will show, drawn here first: the size menu, and the
    // editor's tools over an empty small map.
    NewMapScreen* sizes = new NewMapScreen();
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(sizes);
    RunFrames(3);
    const Picture sizesReference = Screenshot("reference-new-map");
    const Box menuBox = BoxOf(sizes->GetMenu());
    const Box smallItem = BoxOf(sizes->GetMenu()->GetItemWidget(NewMapScreen::SMALL_ID));
    sizes->TextMenuWidget_Activated(NewMapScreen::SMALL_ID);
    // Grass below the tools, where the bar of a match stood before it slid
    // away.
    const Box lowerBoard{0, 480, 800, 230};
    const auto showsLowerGrass = [&](const Picture& shot) {
        return shot.ShareNear(lowerBoard.x, lowerBoard.y, lowerBoard.w, lowerBoard.h, GRASS, 40) >= 0.9;
    };
    GameViewStates::Editor* editor = nullptr;
    const bool inEditor = RunUntil([&] {
        for (unsigned i = 0; i < GetScreenCount() && !editor; ++i)
        {
            if (auto* view = dynamic_cast<GameView*>(GetTopLevelChild(i)))
                editor = view->IsWipeComplete() ? dynamic_cast<GameViewStates::Editor*>(view->GetState()) : nullptr;
        }
        return editor != nullptr && showsLowerGrass(CaptureShownFrame());
    }, WAIT_MS);
    const Picture editorReference = Screenshot("reference-new-map-small");
    ASSERT_TRUE(inEditor) << "the new map did not open in the editor, see screenshots/versus-reference-new-map-small.png";
    const Box toolBar = BoxOf(editor->GetToolBar());
    const Box palette = BoxOf(editor->GetPalette());
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
    RunFrames(2);

    const std::string folder = MakeGameFolder("versus-run-map-editor", GAME_PROGRAM);
    ScreenProgram program({folder + "/corvellan", {"--map-editor"}, {}, folder});
    ASSERT_TRUE(program.IsStarted());
    ASSERT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();
    program.GetInput().MouseMove(1020, 760);

    EXPECT_TRUE(WaitForScreen(program, sizesReference, menuBox, "new-map"))
        << "the size menu did not come after the splash screen";
    ASSERT_TRUE(ClickOn(program, smallItem));
    EXPECT_TRUE(WaitForShot(program, "new-map-small", [&](const Picture& shot) {
        return Alike(shot, editorReference, toolBar) && Alike(shot, editorReference, palette) && showsLowerGrass(shot);
    })) << "no empty map in the editor";

    program.Terminate();
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(0, program.GetExitStatus());
    EXPECT_EQ("", program.GetErrorOutput());
}

TEST_F(ProgramRunTest, APlayerPlaysTheComputerWithFogSavesReopensTheSaveAndLeaves)
{
    // The screens on the way, drawn here first.
    const Menus menus = DrawMenus("Skirmish");
    const Popup saved = DrawPopup("Save complete.", {"Ok"}, "saved");
    const Popup abandon = DrawPopup("Abandon mission?", {"Yes", "No"}, "abandon");
    const Popup exit = DrawPopup("Exit game?", {"Yes", "No"}, "exit");
    const Battle battle =
        DrawBattle(LoadShippedVersusMission("skirmish", Player::TYPE_LOCAL_USER, Player::TYPE_CPU, true), "skirmish");

    const std::string folder = MakeGameFolder("versus-run-computer", GAME_PROGRAM);
    ScreenProgram program({folder + "/corvellan", {}, {}, folder});
    ASSERT_TRUE(program.IsStarted());
    ASSERT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();
    program.GetInput().MouseMove(1020, 760);

    // "Versus", "New Versus", the map, the computer, fog of war, Start.
    ASSERT_TRUE(WaitForScreen(program, menus.mainMenu, menus.mainMenuBox, "computer-main-menu"));
    ASSERT_TRUE(ClickOn(program, menus.versusItem));
    ASSERT_TRUE(WaitForScreen(program, menus.versusMenu, menus.versusMenuBox, "computer-versus-menu"));
    ASSERT_TRUE(ClickOn(program, menus.newVersusItem));
    ASSERT_TRUE(WaitForScreen(program, menus.chooser, menus.missionList, "computer-chooser"));
    for (const Box& control : {menus.missionItem, menus.computerButton, menus.fogBox, menus.startButton})
        ASSERT_TRUE(ClickOn(program, control));
    ASSERT_TRUE(WaitForShot(program, "computer-battle", [&](const Picture& shot) {
        return SameTexts(shot, battle.picture, battle.texts) && Alike(shot, battle.picture, battle.endTurnButton);
    }));

    // Saved in the first turn: the list's texts head the file, and the
    // match in it plays the computer in the fog.
    ASSERT_NO_FATAL_FAILURE(SaveFromTheMatch(program, battle, saved, "Fog of war", "computer"));
    const std::string save = folder + "/data/savegames/versus/game-0.sav";
    SaveGameHeader header;
    ASSERT_TRUE(header.Read(save));
    EXPECT_EQ("Fog of war", header.GetTitle());
    EXPECT_EQ("Skirmish", header.GetMissionName());
    EXPECT_EQ("vs cpu", header.GetGameType());
    {
        const std::unique_ptr<Game> match = LoadSave(save);
        ASSERT_TRUE(match);
        EXPECT_TRUE(match->GetGameOptions().GetFogOfWar());
        EXPECT_EQ(Player::TYPE_LOCAL_USER, match->GetPlayer(TEAM_ALLIES)->GetType());
        EXPECT_EQ(Player::TYPE_CPU, match->GetPlayer(TEAM_AXIS)->GetType());
        EXPECT_EQ(1, match->GetCurrentTurnNumber());
    }

    // End Turn: the computer plays its turn, and the allies' second turn
    // comes, with other texts in the bar. The hand stays on the mouse, as
    // a player's does: a button keeps the lit look of a pointer that left
    // it while the screen took no input, until the pointer moves again.
    ASSERT_TRUE(ClickOn(program, battle.endTurnButton));
    int moves = 0;
    ASSERT_TRUE(WaitForShot(program, "computer-second-turn", [&](const Picture& shot) {
        program.GetInput().MouseMove(1020 - moves++ % 2, 760);
        return Alike(shot, battle.picture, battle.endTurnButton) && OtherTexts(shot, battle.picture, battle.texts);
    })) << "the computer did not hand the turn back";
    ASSERT_NO_FATAL_FAILURE(QuitTheMatch(program, battle, abandon, menus, "computer-quit"));

    // "Load Versus" lists the save; a click reopens it in its first turn.
    std::filesystem::copy_file(save, mFolder + "/data/savegames/versus/game-0.sav");
    LoadVersusScreen* load = new LoadVersusScreen();
    const Box loadTable = BoxOf(load->GetSaveLoadWidget());
    const Box savedRow = BoxOf(load->GetSaveLoadWidget()->GetVisibleRowWidgets(0).button);
    const Picture loadReference = Reference(load, "load-versus");
    ASSERT_TRUE(ClickOn(program, menus.versusItem));
    ASSERT_TRUE(WaitForScreen(program, menus.versusMenu, menus.versusMenuBox, "computer-versus-menu-again"));
    ASSERT_TRUE(ClickOn(program, menus.loadVersusItem));
    ASSERT_TRUE(WaitForScreen(program, loadReference, loadTable, "computer-load"));
    ASSERT_TRUE(ClickOn(program, savedRow));
    ASSERT_TRUE(WaitForShot(program, "computer-reopened", [&](const Picture& shot) {
        return SameTexts(shot, battle.picture, battle.texts) && Alike(shot, battle.picture, battle.endTurnButton);
    })) << "the save did not reopen in its first turn";
    ASSERT_NO_FATAL_FAILURE(QuitTheMatch(program, battle, abandon, menus, "computer-quit-again"));

    ASSERT_NO_FATAL_FAILURE(ExitTheGame(program, menus, exit, "computer"));
}

TEST_F(ProgramRunTest, TwoProgramsStartANetworkMatchFromTheMenus)
{
    // The screens on the way, drawn here first, over the same missions as
    // the host's.
    std::string message;
    ASSERT_TRUE(AddFixtureVersusMission(mFolder, CLOSE_QUARTERS, message)) << message;
    const Menus menus = DrawMenus(CLOSE_QUARTERS_NAME);
    ConnectScreen2* join = new ConnectScreen2();
    const Box joinBox = BoxOf(join->GetConnectButton());
    const Box addressField = BoxOf(join->GetAddressField());
    const Picture joinReference = Reference(join, "join");
    const Popup waiting = DrawPopup("Waiting for connection...", {"Cancel"}, "host-waiting");
    const Popup saved = DrawPopup("Save complete.", {"Ok"}, "saved");
    const Popup disconnected = DrawPopup("The other player has disconnected.", {"OK"}, "disconnected");
    const Popup abandon = DrawPopup("Abandon mission?", {"Yes", "No"}, "abandon");
    const Popup exit = DrawPopup("Exit game?", {"Yes", "No"}, "exit");
    const Battle battle = DrawBattle(
        LoadShippedVersusMission(CLOSE_QUARTERS, Player::TYPE_LOCAL_USER, Player::TYPE_CPU), CLOSE_QUARTERS);

    const std::string hostFolder = MakeGameFolder("versus-run-host", GAME_PROGRAM);
    ASSERT_TRUE(AddFixtureVersusMission(hostFolder, CLOSE_QUARTERS, message)) << message;
    const std::string joinerFolder = MakeGameFolder("versus-run-joiner", GAME_PROGRAM);
    ASSERT_NO_FATAL_FAILURE(HoldGamePort());
    ScreenProgram host({hostFolder + "/corvellan", {}, {}, hostFolder});
    ScreenProgram joiner({joinerFolder + "/corvellan", {}, {}, joinerFolder});
    for (ScreenProgram* program : {&host, &joiner})
    {
        ASSERT_TRUE(program->IsStarted());
        ASSERT_TRUE(program->WaitForWindow("Corvellan")) << program->GetWindowTree();
        program->GetInput().MouseMove(1020, 760);
    }

    // The host: "Versus", "New Versus", the small map, a remote player, Start.
    ASSERT_TRUE(WaitForScreen(host, menus.mainMenu, menus.mainMenuBox, "host-main-menu"));
    ASSERT_TRUE(ClickOn(host, menus.versusItem));
    ASSERT_TRUE(WaitForScreen(host, menus.versusMenu, menus.versusMenuBox, "host-versus-menu"));
    ASSERT_TRUE(ClickOn(host, menus.newVersusItem));
    ASSERT_TRUE(WaitForScreen(host, menus.chooser, menus.missionList, "host-chooser"));
    for (const Box& control : {menus.missionItem, menus.remoteButton, menus.startButton})
        ASSERT_TRUE(ClickOn(host, control));
    ASSERT_TRUE(WaitForScreen(host, waiting.picture, waiting.box, "host-waiting"))
        << "if the host said \"Could not open port 5931.\", another test held the port";

    // The joiner, whose folder has only the shipped missions: "Versus",
    // "Connect", the address, Enter.
    ASSERT_TRUE(WaitForScreen(joiner, menus.mainMenu, menus.mainMenuBox, "joiner-main-menu"));
    ASSERT_TRUE(ClickOn(joiner, menus.versusItem));
    ASSERT_TRUE(WaitForScreen(joiner, menus.versusMenu, menus.versusMenuBox, "joiner-versus-menu"));
    ASSERT_TRUE(ClickOn(joiner, menus.connectItem));
    ASSERT_TRUE(WaitForScreen(joiner, joinReference, joinBox, "joiner-join"));
    ASSERT_TRUE(ClickOn(joiner, addressField));
    ASSERT_TRUE(joiner.GetInput().Type("127.0.0.1"));
    ASSERT_TRUE(joiner.GetInput().Key("Return"));

    // The host's turn: its infantry attacks the joiner's, and the turn ends.
    ASSERT_TRUE(WaitForShot(host, "host-match", [&](const Picture& shot) {
        return SameTexts(shot, battle.picture, battle.texts) && Alike(shot, battle.picture, battle.endTurnButton);
    }));
    ASSERT_TRUE(WaitForShot(joiner, "joiner-match", [&](const Picture& shot) {
        return Alike(shot, battle.picture, battle.menuButton) && !Alike(shot, battle.picture, battle.endTurnButton);
    }));
    ASSERT_TRUE(SelectUnit(host, battle.alliedInfantry, battle.besideAlliedInfantry, "host-selected"));
    ASSERT_TRUE(ClickOn(host, battle.axisInfantry));
    ASSERT_TRUE(WaitForShot(host, "host-attacked", [&](const Picture& shot) {
        return ShowsActed(shot, battle.alliedInfantry) && Alike(shot, battle.picture, battle.endTurnButton);
    }));
    ASSERT_TRUE(ClickOn(host, battle.endTurnButton));

    // The joiner's turn: its infantry attacks back. The host has seen it
    // once its copy of the attacker is drawn as having acted.
    ASSERT_TRUE(WaitForShot(joiner, "joiner-turn", [&](const Picture& shot) {
        return Alike(shot, battle.picture, battle.endTurnButton);
    }));
    ASSERT_TRUE(SelectUnit(joiner, battle.axisInfantry, battle.besideAxisInfantry, "joiner-selected"));
    ASSERT_TRUE(ClickOn(joiner, battle.alliedInfantry));
    ASSERT_TRUE(WaitForShot(joiner, "joiner-attacked", [&](const Picture& shot) {
        return ShowsActed(shot, battle.axisInfantry) && Alike(shot, battle.picture, battle.endTurnButton);
    }));
    ASSERT_TRUE(WaitForShot(host, "host-attacked-back", [&](const Picture& shot) {
        return ShowsActed(shot, battle.axisInfantry) && Alike(shot, battle.picture, battle.menuButton);
    }));

    // Both save: the files hold the same match, but for the player types,
    // each program's own side being the local one.
    ASSERT_NO_FATAL_FAILURE(SaveFromTheMatch(host, battle, saved, "Close quarters", "host"));
    ASSERT_NO_FATAL_FAILURE(SaveFromTheMatch(joiner, battle, saved, "Close quarters", "joiner"));
    const std::string hostSave = hostFolder + "/data/savegames/versus/game-0.sav";
    const std::string joinerSave = joinerFolder + "/data/savegames/versus/game-0.sav";
    {
        const std::unique_ptr<Game> hostMatch = LoadSave(hostSave);
        const std::unique_ptr<Game> joinerMatch = LoadSave(joinerSave);
        ASSERT_TRUE(hostMatch && joinerMatch);
        EXPECT_EQ(Player::TYPE_LOCAL_USER, hostMatch->GetPlayer(TEAM_ALLIES)->GetType());
        EXPECT_EQ(Player::TYPE_REMOTE_USER, hostMatch->GetPlayer(TEAM_AXIS)->GetType());
        EXPECT_EQ(Player::TYPE_REMOTE_USER, joinerMatch->GetPlayer(TEAM_ALLIES)->GetType());
        EXPECT_EQ(Player::TYPE_LOCAL_USER, joinerMatch->GetPlayer(TEAM_AXIS)->GetType());
        EXPECT_EQ(TEAM_AXIS, hostMatch->GetCurrentTeam());
        EXPECT_EQ(CLOSE_QUARTERS_NAME, hostMatch->GetMissionInfo()->GetName());
        // Both attacks are in it: each infantry hit twice.
        for (const Game* match : {hostMatch.get(), joinerMatch.get()})
        {
            for (int tileX : {ALLIED_INFANTRY_X, AXIS_INFANTRY_X})
            {
                const Unit* unit = match->GetUnit(tileX, INFANTRY_Y);
                ASSERT_TRUE(unit) << "no unit at " << tileX << ", " << INFANTRY_Y;
                EXPECT_LT(unit->GetHealth(), 10);
            }
        }
    }
    // Byte for byte: the two type words differ (local 0, remote 1, swapped),
    // and nothing else.
    const std::string hostBytes = TestPaths::ReadWholeFile(hostSave);
    const std::string joinerBytes = TestPaths::ReadWholeFile(joinerSave);
    ASSERT_EQ(hostBytes.size(), joinerBytes.size());
    std::vector<size_t> differences;
    for (size_t i = 0; i < hostBytes.size(); ++i)
    {
        if (hostBytes[i] != joinerBytes[i])
            differences.push_back(i);
    }
    ASSERT_EQ(2u, differences.size());
    EXPECT_EQ(Player::TYPE_LOCAL_USER, hostBytes[differences[0]]);
    EXPECT_EQ(Player::TYPE_REMOTE_USER, joinerBytes[differences[0]]);
    EXPECT_EQ(Player::TYPE_REMOTE_USER, hostBytes[differences[1]]);
    EXPECT_EQ(Player::TYPE_LOCAL_USER, joinerBytes[differences[1]]);

    // The joiner dies; the host says so, and its player leaves from the
    // pause menu, which can no longer continue the match.
    joiner.Kill();
    ASSERT_TRUE(joiner.WaitForExit());
    ASSERT_TRUE(WaitForScreen(host, disconnected.picture, disconnected.box, "host-disconnected"));
    ASSERT_TRUE(ClickOn(host, disconnected.items[0]));
    ASSERT_NO_FATAL_FAILURE(QuitFromThePauseMenu(host, battle, abandon, menus, "host-quit"));
    ASSERT_NO_FATAL_FAILURE(ExitTheGame(host, menus, exit, "host"));
}
