#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/popup_widget_listener.h"
#include "gui/widgets/text_menu_widget_listener.h"

class TextMenuWidget;

// The hub of the front end: the logo above a framed text menu, over the
// front-end backdrop, with the menu music. Every way back to the menus ends
// in a new main menu. Keys do nothing here; "Exit" asks before the program
// ends.
class MainMenuScreen : public GroupWidget, public TextMenuWidgetListener, public PopupWidgetListener
{
public:
    // The ids the menu reports. Ids without an item in the menu are still
    // answered, for the screens that only developers open.
    enum ItemId
    {
        TUTORIAL_ID = 0,
        CAMPAIGN_ID = 1,
        VERSUS_ID = 2,
        SETTINGS_ID = 3,
        CREDITS_ID = 4,
        WIDGET_TEST_ID = 5,
        NEW_MAP_ID = 6,
        EXIT_ID = 7
    };

    // The exit question's answers.
    enum ExitAnswer
    {
        EXIT_YES = 0,
        EXIT_NO = 1
    };

    static const int MENU_POINT_SIZE = 36;

    MainMenuScreen();

    void TextMenuWidget_Activated(int id) override;
    void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

    const TextMenuWidget* GetMenu() const { return mMenu; }
    // The frame and the menu; hidden while the exit question is shown.
    const GroupWidget* GetMenuGroup() const { return mMenuGroup; }

private:
    MainMenuScreen(const MainMenuScreen&) = delete;
    MainMenuScreen& operator=(const MainMenuScreen&) = delete;

    void DisplayExitPopup();

    GroupWidget* mMenuGroup;
    TextMenuWidget* mMenu;
};
