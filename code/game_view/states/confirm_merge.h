#pragma once

#include "game/game_commands.h"
#include "game_view/game_view_state.h"
#include "gui/widgets/popup_widget_listener.h"

class PopupWidget;

namespace GameViewStates
{
    // Asks "Merge units?" before two units become one, since a merge cannot
    // be taken back. "Yes" sends the merge; "No" returns to the unit.
    class ConfirmMerge : public GameViewState, public PopupWidgetListener
    {
    public:
        ConfirmMerge(GameView* gameView, const GameCommand::MergeUnits& command);

        void OnEnter() override;
        // Takes the popup away also when a game event replaces this state
        // before the player answered: the popup lives above the screen and
        // would otherwise answer to a deleted state.
        void OnExit() override;
        void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

        PopupWidget* GetPopup() const { return mPopup; }

    private:
        void RemovePopup();

        GameCommand::MergeUnits mCommand;
        PopupWidget* mPopup;
    };
}
