#pragma once

#include "frontend/settings_screen_listener.h"
#include "game_view/game_view_state.h"
#include "gui/widgets/popup_widget_listener.h"

namespace GameViewStates
{
    // The settings screen inside the battle, over the stopped match.
    // Leaving it writes the settings file and goes back to the pause menu;
    // a file that cannot be written is told first (the new values stay in
    // effect for this run).
    class ModifyGameSettings : public GameViewState, public SettingsScreenListener, public PopupWidgetListener
    {
    public:
        explicit ModifyGameSettings(GameView* gameView);

        bool IsWindow() const override { return true; }

        void SettingsScreenListener_Done() override;
        void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

    private:
        void BackToPauseMenu();
    };
}
