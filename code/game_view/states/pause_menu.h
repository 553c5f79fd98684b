#pragma once

#include "game_view/game_view_state.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/popup_widget_listener.h"
#include "gui/widgets/text_menu_widget_listener.h"

#include <string>
#include <vector>

class TextMenuWidget;

namespace GameViewStates
{
    // The battle screen's way out of the running match: the match stops,
    // and the menu offers the deck (in a campaign), the intel table, the
    // objective (in a campaign), the settings, saving and quitting. Its
    // questions and notices are popups above the screen, while the menu is
    // hidden. Entered with the lost connection of a network match, it says
    // so first, and the match cannot be continued.
    class PauseMenu : public GameViewState, public TextMenuWidgetListener, public PopupWidgetListener
    {
    public:
        enum ItemId
        {
            CONTINUE_ID = 0,
            DECK_ID = 1,
            INTEL_ID = 2,
            OBJECTIVE_ID = 3,
            SETTINGS_ID = 4,
            SAVE_ID = 5,
            QUIT_ID = 6
        };

        enum PopupId
        {
            QUIT_YES = 0,
            QUIT_NO = 1,
            DISCONNECTED_OK = 2,
            SAVE_DONE_OK = 3,
            SAVE_FAILED_OK = 4
        };

        PauseMenu(GameView* gameView, bool disconnected);

        bool IsWindow() const override { return true; }

        void OnEnter() override;
        void OnExit() override;
        // Escape continues, unless a popup is shown.
        bool OnKeyDown(int key, char ascii) override;
        void TextMenuWidget_Activated(int id) override;
        void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

        const TextMenuWidget* GetMenu() const { return mMenu; }

    private:
        void Continue();
        void Deck();
        void Intel();
        void Objective();
        void Settings();
        void Save();
        // Leaves the battle, writing nothing: a campaign goes back to its
        // map, any other match to the main menu.
        void Quit();

        void DisplayQuitPopup();
        void DisplayDisconnectedPopup();
        void DisplaySaveOkPopup();
        void DisplaySaveFailedPopup();
        // Only the popup is seen and answered meanwhile.
        void DisplayPopup(const std::string& text, const std::vector<PopupWidget::Item>& items);

        TextMenuWidget* mMenu;
    };
}
