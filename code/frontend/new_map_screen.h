#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/text_menu_widget_listener.h"

class TextMenuWidget;

// Asks for the size of a new, empty map and opens the battle screen on it,
// for the map editor: every tile grass, nobody's, no units. The menus do not
// list it; the program opens it after the splash screen when started with
// "--map-editor", and the main menu answers its id.
class NewMapScreen : public GroupWidget, public TextMenuWidgetListener
{
public:
    enum ItemId
    {
        SMALL_ID = 0,
        MEDIUM_ID = 1,
        LARGE_ID = 2,
        BACK_ID = 3
    };

    NewMapScreen();

    void TextMenuWidget_Activated(int id) override;

    const TextMenuWidget* GetMenu() const { return mMenu; }

private:
    TextMenuWidget* mMenu;
};
