// The pause menu's scenarios: a vs-cpu match paused, looked at, saved,
// continued and won; a network match left by one side.
#include "scenario_steps.h"
#include "scenario_values.h"
#include "scripted_player.h"

#include "data_stream/memory_data_stream.h"
#include "frontend/save_load_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "game/game.h"
#include "game/unit.h"
#include "game_view/states/intel_screen.h"
#include "game_view/states/mission_over.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/save_in_game.h"
#include "game_view/states/unit_selected.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "support/match_builder.h"
#include "support/screen/widget_search.h"

#include <fstream>

using namespace GameViewStates;

namespace
{
    // The endgame board: each side's capital and factory, the allies' tank
    // beside the axis' last infantry, worn down to one point.
    const int TANK_X = 4;
    const int TANK_Y = 4;
    const int TARGET_X = 5;
    const int TARGET_Y = 4;

    // This gives null unless the screen rests in the pause menu, so a Click on the result then
    // fails the run with "nothing to click".
    const ClickableTextWidget* MenuItem(const GameView* view, PauseMenu::ItemId id)
    {
        const PauseMenu* menu = RestingIn<PauseMenu>(view);
        return menu ? menu->GetMenu()->GetItemWidget(id) : nullptr;
    }

    const SaveLoadWidget* SaveTable(const GameView* view)
    {
        const SaveInGame* state = RestingIn<SaveInGame>(view);
        if (!state)
            return nullptr;
        // Exactly one save table is expected; none or several give null, which the step conditions
        // read as not yet shown.
        const std::vector<const SaveLoadWidget*> tables = CollectWidgets<SaveLoadWidget>(state);
        return tables.size() == 1 ? tables.front() : nullptr;
    }

    const EditableTextWidget* NewRowTitle(const SaveLoadWidget* table)
    {
        // The new row is the table's last, and its widgets are indexed from the first visible row.
        // For example, with 8 rows and row 3 first visible, row 7 is visible index 4.
        const int row = table->GetRowCount() - 1;
        return table->GetVisibleRowWidgets(row - table->GetFirstVisibleRow()).title;
    }

    // The pause menu is up, with no question over it, and the match stands.
    bool PausedInMenu(const ScenarioContext& context)
    {
        const PauseMenu* menu = RestingIn<PauseMenu>(context.view);
        // A popup or a disabled menu means a question is still open, and GetUpdateGame being false
        // means the match is stopped behind the menu.
        return menu && !menu->IsDisabled() && !FindPopup() && !context.view->GetUpdateGame();
    }

    // The match as it stands, in the bytes a save holds, for the test to
    // compare with the save loaded back.
    void KeepMatch(const ScenarioContext& context, const std::string& name)
    {
        MemoryDataStream match;
        MemoryDataStream players;
        // A failure is reported, but the two files below are still written from whatever the
        // streams hold.
        if (!context.game->SaveMapUnitAndGamestate(match) || !context.game->SavePlayers(players))
            context.player->Fail("the match could not be written");
        // Each name gives two files in the output folder: <name>-match.bin and <name>-players.bin.
        std::ofstream(context.outputFolder + "/" + name + "-match.bin", std::ios::binary) << match.GetBytes();
        std::ofstream(context.outputFolder + "/" + name + "-players.bin", std::ios::binary) << players.GetBytes();
    }

    // "Abandon mission?", "Yes", and the main menu comes.
    void AddQuitSteps(const ScenarioContext& context)
    {
        // The context is captured by value because these lambdas run in later frames, after
        // AddQuitSteps has returned.
        context.player->Step("Quit", [context] { context.player->Click(MenuItem(context.view, PauseMenu::QUIT_ID), "Quit"); },
                             [] { return PopupText() == "Abandon mission?"; });
        context.player->Step("Yes", [context] { Answer(context, "Yes"); }, [] { return BackAtMainMenu(); });
    }
}

Game* MakeEndgameMatch()
{
    // This is a 14 by 10 board with the tank at 4,4 and the axis infantry at 5,4, one tile apart,
    // so one attack is within reach.
    MatchBuilder board(14, 10);
    board.SetTerrain(1, 1, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES);
    board.SetTerrain(2, 2, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
    board.SetTerrain(3, 1, TERRAIN_TYPE_CITY, TEAM_ALLIES);
    board.SetTerrain(12, 8, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
    board.SetTerrain(11, 7, TERRAIN_TYPE_FACTORY, TEAM_AXIS);
    board.SetTerrain(10, 8, TERRAIN_TYPE_CITY, TEAM_AXIS);
    board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, TANK_X, TANK_Y);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 5);
    board.AddUnit(UNIT_TYPE_ARTILLERY, TEAM_ALLIES, 1, 3);
    // The id is kept only to reach the unit and lower its health.
    const UnitId target = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, TARGET_X, TARGET_Y);
    board.GetUnit(target).SetHealth(1);
    board.SetMoney(TEAM_ALLIES, 3000);
    board.SetMoney(TEAM_AXIS, 2000);
    TestMissionValues mission;
    mission.mName = ScenarioValues::ENDGAME_MISSION;
    // The allies are the local user and the axis the CPU. The release hands the built match to the
    // caller.
    return board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_CPU, mission).release();
}

void AddPauseMenuSteps(const ScenarioContext& context)
{
    ScriptedPlayer& player = *context.player;
    const GameView* view = context.view;
    // Only queued here: each lambda runs later, between frames. For that reason the context is
    // copied, while player and view point to objects that live through the frame loop.
    player.WaitFor("the allies' turn", [context] { return InOwnTurn(context); });

    // Each Step gives its input once; its condition is then tested every frame until it holds or
    // STEP_SECONDS of frame time pass.
    player.Step("Escape", [&player] { player.GetInput().Key("Escape"); },
                [context] { return PausedInMenu(context); });
    player.Shoot("pause-menu");
    player.Step("Intel", [&player, view] { player.Click(MenuItem(view, PauseMenu::INTEL_ID), "Intel"); },
                [view] { return RestingIn<IntelScreen>(view) != nullptr; });
    player.Shoot("pause-intel");
    player.Step("Escape from the intel table", [&player] { player.GetInput().Key("Escape"); },
                [context] { return PausedInMenu(context); });

    player.Step("Save", [&player, view] { player.Click(MenuItem(view, PauseMenu::SAVE_ID), "Save"); },
                [view] { return SaveTable(view) != nullptr; });
    player.Step("the new row",
                [&player, view] {
                    const SaveLoadWidget* table = SaveTable(view);
                    // This uses the same indexing as NewRowTitle: the last row, counted from the
                    // first visible one.
                    const int row = table->GetRowCount() - 1;
                    player.Click(table->GetVisibleRowWidgets(row - table->GetFirstVisibleRow()).button, "the new row");
                },
                [view] {
                    const SaveLoadWidget* table = SaveTable(view);
                    // The selected row equal to the last index shows that the click landed on the
                    // new row and not on an existing save.
                    return table && table->GetSelectedRow() == table->GetRowCount() - 1;
                });
    // The typed title must appear in the new row's title field before the step moves on.
    player.Step("the title", [&player] { player.GetInput().Type(ScenarioValues::SAVE_TITLE); },
                [view] {
                    const SaveLoadWidget* table = SaveTable(view);
                    return table && NewRowTitle(table)->GetText() == ScenarioValues::SAVE_TITLE;
                });
    player.Shoot("pause-save-title");
    // Return confirms the save, and the step is met only when the completion popup reads exactly
    // that text.
    player.Step("Enter", [&player] { player.GetInput().Key("Return"); },
                [] { return PopupText() == "Save complete."; });
    // Nothing has moved since the save: the match as it stands is the one
    // in the file.
    player.Do("keep the saved match", [context] { KeepMatch(context, "saved"); });
    player.Shoot("pause-save-complete");
    // The Ok must close the popup and leave the menu usable before Continue is clicked.
    player.Step("Ok", [context] { Answer(context, "Ok"); }, [context] { return PausedInMenu(context); });

    // InOwnTurn also requires the match running again and the side bar fully shown, so the tile
    // clicks that follow see the side bar's final position.
    player.Step("Continue", [&player, view] { player.Click(MenuItem(view, PauseMenu::CONTINUE_ID), "Continue"); },
                [context] { return InOwnTurn(context); });
    // Clicking the tank's tile selects it; the next click, on the neighbouring enemy, attacks it.
    player.Step("select the tank", [context] { ClickTile(context, TANK_X, TANK_Y); },
                [view] { return RestingIn<UnitSelected>(view) != nullptr; });
    // This waits for both the mission-over state and its popup, because the check below reads that
    // popup's text at once.
    player.Step("attack the last infantry", [context] { ClickTile(context, TARGET_X, TARGET_Y); },
                [view] { return RestingIn<MissionOver>(view) && FindPopup(); });
    // A Check is tested in the same frame as the step before it, so the popup cannot change in
    // between.
    player.Check("the mission's end is titled", [] { return PopupText() == "Allied Forces Win!"; });
    player.Shoot("mission-over");
    // Ok on the mission's end must lead all the way back to the main menu, with the battle screen
    // gone.
    player.Step("Ok at the mission's end", [context] { Answer(context, "Ok"); }, [] { return BackAtMainMenu(); });
    player.Shoot("mission-over-main-menu");
}

void AddLeaveMatchSteps(const ScenarioContext& context)
{
    ScriptedPlayer& player = *context.player;
    // The menu is opened only in the host's own turn, when Escape reaches the pause menu.
    player.WaitFor("the host's turn", [context] { return InOwnTurn(context); });
    player.Step("Escape", [&player] { player.GetInput().Key("Escape"); },
                [context] { return PausedInMenu(context); });
    AddQuitSteps(context);
    player.Shoot("left-main-menu");
}

void AddLeftBehindSteps(const ScenarioContext& context)
{
    ScriptedPlayer& player = *context.player;
    const GameView* view = context.view;
    // Whatever the guest's screen was showing, the turn state notices the
    // lost connection and stops the match.
    player.WaitFor("the disconnection is told",
                   [view] {
                       // Both conditions are required because the notice is shown over the pause
                       // menu. This wait allows 120 s of frame time, twice the default.
                       return RestingIn<PauseMenu>(view) && PopupText() == "The other player has disconnected.";
                   },
                   120);
    player.Shoot("disconnected");
    // The answer is "OK" here and not "Ok": the text must match the popup's button exactly.
    player.Step("OK", [context] { Answer(context, "OK"); }, [context] { return PausedInMenu(context); });
    // This is tested at once after the popup closes; with the opponent gone, Continue must be
    // disabled.
    player.Check("Continue is off", [view] { return MenuItem(view, PauseMenu::CONTINUE_ID)->IsDisabled(); });
    player.Shoot("disconnected-menu");
    AddQuitSteps(context);
}
