/*
 * Shows the settings screen as a battle state, and when the player is done, writes the settings
 * and goes back to a new pause menu. If the write fails, a popup goes on the top-level group and
 * this state is disabled and hidden. The popup's single item also leads back to the pause menu.
 */
#include "game_view/states/modify_game_settings.h"

#include "frontend/settings_screen.h"
#include "game/game_settings.h"
#include "game_view/game_view.h"
#include "game_view/states/pause_menu.h"
#include "gui/gui.h"
#include "gui/widgets/popup_widget.h"

#include <vector>

namespace GameViewStates
{
    ModifyGameSettings::ModifyGameSettings(GameView* gameView) : GameViewState(gameView)
    {
        SettingsScreen* settings = new SettingsScreen();
        settings->SetListener(this);
        AddChild(settings, ADD_AT_END);
    }

    void ModifyGameSettings::SettingsScreenListener_Done()
    {
        if (GameSettings::GetSingleton()->Save())
        {
            BackToPauseMenu();
            return;
        }
        const std::vector<PopupWidget::Item> items = {PopupWidget::Item("Ok", 0, 0)};
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(
            new PopupWidget("The settings could not be saved.", items, this), ADD_AT_END);
        // Only the popup takes input from here on. This is never undone, because the popup's
        // answer leaves this state for the pause menu.
        SetDisabled(true);
        SetVisible(false);
    }

    void ModifyGameSettings::PopupWidget_ItemActivated(PopupWidget* popup, int)
    {
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(popup, true);
        BackToPauseMenu();
    }

    void ModifyGameSettings::BackToPauseMenu()
    {
        mGameView->SetState(new PauseMenu(mGameView, false));
    }
}
