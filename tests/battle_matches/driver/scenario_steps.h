#pragma once

#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"

#include <string>

class Game;
class ScriptedPlayer;

// What the scenarios' steps share: the match and its battle screen, and
// the folder where shots and kept files go.
struct ScenarioContext
{
    Game* game;
    GameView* view;
    ScriptedPlayer* player;
    std::string outputFolder;
};

// The battle screen has settled in a state of that type: no other waits.
template <typename T>
T* RestingIn(const GameView* view)
{
    T* state = dynamic_cast<T*>(view->GetState());
    return state && !view->IsStateQueued() ? state : nullptr;
}

// The turn is open to the person at this computer, with the match running.
bool InOwnTurn(const ScenarioContext& context);

// A left click on the tile's middle; the run fails when that point is off
// the map part of the screen (behind the side bar or past an edge).
void ClickTile(const ScenarioContext& context, int tileX, int tileY);

// The answer of the one popup shown, clicked.
void Answer(const ScenarioContext& context, const std::string& answer);

// The battle screen has gone and the main menu is up.
bool BackAtMainMenu();

// The vs-cpu match of the pause menu, its saving and the mission's end: the
// allies' first turn on a small board where one attack wins the mission.
Game* MakeEndgameMatch();
void AddPauseMenuSteps(const ScenarioContext& context);
// The network match that one side leaves by the pause menu, and the other
// side that is told so.
void AddLeaveMatchSteps(const ScenarioContext& context);
void AddLeftBehindSteps(const ScenarioContext& context);
// A new 14 x 12 map in the editor: painting, mirroring, saving, a file that
// cannot be written, leaving the editor.
void AddEditorSteps(const ScenarioContext& context);
