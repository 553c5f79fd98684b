/*
 * Runs the scripted scenarios. RunScenario checks the arguments and starts the application with
 * only the program's name. It then builds the mode's match, puts a battle screen over it, queues
 * the mode's steps on a ScriptedPlayer and hands that player to the frame loop. The helpers shared
 * by the steps read the battle screen's state and turn tiles and popup answers into clicks. The
 * exit code is 0 only when shutdown returned 0 and the player passed.
 */
#include "scenarios.h"

#include "match_start.h"
#include "scenario_steps.h"
#include "scenario_values.h"
#include "scripted_player.h"

#include "application/application.h"
#include "frontend/main_menu_screen.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "gui/widgets/popup_widget.h"
#include "rendering/render_sys.h"
#include "support/screen/widget_search.h"

#include <cstdio>

namespace
{
    // The network scenarios start their match as the whole network
    // matches do, on the shipped "skirmish".
    Game* StartScenarioMatch(const std::string& mode, const std::string& portFile)
    {
        if (mode == "pause")
            return MakeEndgameMatch();
        if (mode == "editor")
            return Game::CreateNewMap(ScenarioValues::MAP_WIDTH, ScenarioValues::MAP_HEIGHT);
        if (mode == "leave-host")
            return HostNetworkVersusMatch("skirmish", portFile);
        // Only left-guest reaches this line, since IsScenarioMode admits four modes and the other
        // three return above.
        return JoinNetworkVersusMatch(portFile);
    }

    void AddSteps(const std::string& mode, const ScenarioContext& context)
    {
        if (mode == "pause")
            AddPauseMenuSteps(context);
        else if (mode == "leave-host")
            AddLeaveMatchSteps(context);
        else if (mode == "left-guest")
            AddLeftBehindSteps(context);
        else
            AddEditorSteps(context);
    }
}

bool IsScenarioMode(const std::string& mode)
{
    return mode == "pause" || mode == "leave-host" || mode == "left-guest" || mode == "editor";
}

int RunScenario(int argc, char** argv)
{
    const std::string mode = argv[1];
    const bool network = mode == "leave-host" || mode == "left-guest";
    // Network modes need the port file as a fourth argument. For example, leave-host with only an
    // output folder prints the usage and returns 2.
    if (argc < (network ? 4 : 3))
    {
        std::fprintf(stderr, "usage: battle_match_driver pause|editor OUTPUT_FOLDER, or "
                             "battle_match_driver leave-host|left-guest OUTPUT_FOLDER PORT_FILE\n");
        return 2;
    }
    const std::string outputFolder = argv[2];
    // The port file is left empty outside network modes, where it is never read.
    const std::string portFile = network ? argv[3] : "";
    char* programOnly[] = {argv[0], nullptr};
    if (!Application::StartUp(1, programOnly, Application::FirstScreenMaker()))
    {
        Application::ShutDown();
        return 1;
    }
    Game* game = StartScenarioMatch(mode, portFile);
    if (!game)
    {
        std::fprintf(stderr, "the scenario's match did not start\n");
        Application::ShutDown();
        return 1;
    }
    GameView* view = new GameView(game, true);
    // Only the editor scenario switches the new screen into the editor before any frame runs.
    if (mode == "editor")
        view->StartInEditor();
    ScriptedPlayer player(outputFolder);
    // Steps are only queued here; they run as the frame loop reports frames to the player.
    AddSteps(mode, ScenarioContext{game, view, &player, outputFolder});
    Application::RunFrameLoop(&player);
    const int status = Application::ShutDown();
    return status == 0 && player.Passed() ? 0 : 1;
}

bool InOwnTurn(const ScenarioContext& context)
{
    // All four conditions must hold: settled in TurnInProgress, the match updating, the current
    // team local, and the side bar fully in view, so that ClickTile's lower limit is final.
    return RestingIn<GameViewStates::TurnInProgress>(context.view) && context.view->GetUpdateGame() &&
           context.game->IsCurrentTeamLocalUser() && context.view->GetSideBarWidget()->IsTotallyVisible();
}

void ClickTile(const ScenarioContext& context, int tileX, int tileY)
{
    int x = 0;
    int y = 0;
    context.view->GetMapView()->GetTileCenterScreenCoords(tileX, tileY, x, y);
    const RenderSys* render = RenderSys::GetSingleton();
    const SideBarWidget* bar = context.view->GetSideBarWidget();
    // The map's usable part ends at the side bar's top when the bar is visible, and otherwise at
    // the screen's bottom.
    const int bottom = bar->IsVisible() ? bar->GetY() : render->GetScreenSizeY();
    // A 12-pixel margin is kept on every side. For example, on an 800-pixel-wide screen, x must
    // lie from 12 to 787.
    if (x < 12 || y < 12 || x >= render->GetScreenSizeX() - 12 || y >= bottom - 12)
    {
        context.player->Fail("tile " + std::to_string(tileX) + "," + std::to_string(tileY) + " is off the screen");
        return;
    }
    context.player->GetInput().ClickAt(x, y);
}

void Answer(const ScenarioContext& context, const std::string& answer)
{
    const PopupWidget* popup = FindPopup();
    // No popup, or no such text in it, gives a null widget, and Click then fails the run naming
    // the quoted answer.
    context.player->Click(popup ? FindText(popup, answer) : nullptr, "\"" + answer + "\"");
}

bool BackAtMainMenu()
{
    // The GameView must be gone as well, not merely covered by a main menu.
    return FindScreen<MainMenuScreen>() && !FindScreen<GameView>();
}
