#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/text_menu_widget_listener.h"

// The main menu. For now it offers only "Exit", which ends the program; the
// rest of the menu comes with the front end itself.
class MainMenuScreen : public GroupWidget, public TextMenuWidgetListener
{
public:
    static const int EXIT_ID = 7;

    MainMenuScreen();

    void TextMenuWidget_Activated(int id) override;
};
