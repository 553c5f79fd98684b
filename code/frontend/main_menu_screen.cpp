#include "frontend/main_menu_screen.h"

#include "gui/gui.h"
#include "gui/widgets/text_menu_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

MainMenuScreen::MainMenuScreen()
    : GroupWidget(0, 0)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    TextMenuWidget* menu = new TextMenuWidget(0, 0, renderSys->GetFontManager()->GetFont("typewriter", 30));
    menu->AddItem("Exit", EXIT_ID);
    menu->SetListener(this);
    menu->SetX((renderSys->GetScreenSizeX() - menu->GetSizeX()) / 2);
    menu->SetY((renderSys->GetScreenSizeY() - menu->GetSizeY()) / 2);
    AddChild(menu, ADD_AT_END);
}

void MainMenuScreen::TextMenuWidget_Activated(int id)
{
    if (id == EXIT_ID)
        Gui::GetSingleton()->SetQuit();
}
