/*
 * Builds a popup of the mission's objective as a child of this state. When the popup is answered,
 * it removes the popup and returns to a new pause menu.
 */
#include "game_view/states/show_objective.h"

#include "game/game.h"
#include "game/mission_info.h"
#include "game_view/game_view.h"
#include "game_view/states/pause_menu.h"
#include "gui/widgets/popup_widget.h"

#include <string>
#include <vector>

namespace GameViewStates
{
    ShowObjective::ShowObjective(GameView* gameView) : GameViewState(gameView)
    {
        const MissionInfo* mission = mGameView->GetGame().GetMissionInfo();
        // Without mission info, the popup shows the heading only.
        const std::string description = mission ? mission->GetDescription() : std::string();
        const std::vector<PopupWidget::Item> items = {PopupWidget::Item("Ok", 0, 27)};
        AddChild(new PopupWidget("Objective:\n\n" + description, items, this), ADD_AT_END);
    }

    void ShowObjective::OnEnter()
    {
    }

    void ShowObjective::OnExit()
    {
    }

    void ShowObjective::PopupWidget_ItemActivated(PopupWidget* popup, int)
    {
        // The popup has a single item, so its id is not looked at.
        RemoveChild(popup, true);
        mGameView->SetState(new PauseMenu(mGameView, false));
    }
}
