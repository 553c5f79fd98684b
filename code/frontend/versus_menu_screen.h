#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/text_menu_widget_listener.h"

class TextMenuWidget;

// The versus part of the main menu: a new match on the map chooser, loading
// a versus save, joining a network match, or back to the main menu. It
// keeps the music and the backdrop of the menus as they are.
class VersusMenuScreen : public GroupWidget, public TextMenuWidgetListener
{
public:
    enum ItemId
    {
        NEW_VERSUS_ID = 0,
        LOAD_VERSUS_ID = 1,
        CONNECT_ID = 2,
        BACK_ID = 3
    };

    VersusMenuScreen();

    void TextMenuWidget_Activated(int id) override;

    const TextMenuWidget* GetMenu() const { return mMenu; }

private:
    TextMenuWidget* mMenu;
};
