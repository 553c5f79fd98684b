#pragma once

#include "game_view/game_view_state.h"
#include "gui/widgets/popup_widget_listener.h"

namespace GameViewStates
{
    // The mission's objective in a popup over the stopped match; "Ok" goes
    // back to the pause menu.
    class ShowObjective : public GameViewState, public PopupWidgetListener
    {
    public:
        explicit ShowObjective(GameView* gameView);

        bool IsWindow() const override { return true; }

        void OnEnter() override;
        void OnExit() override;
        void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;
    };
}
