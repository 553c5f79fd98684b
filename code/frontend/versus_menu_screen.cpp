#include "frontend/versus_menu_screen.h"

#include "frontend/choose_versus_map_screen.h"
#include "frontend/connect_screen2.h"
#include "frontend/load_versus_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/screen_destination.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

namespace
{
    // The menu's lines, in this order, and where each leads.
    const ScreenDestination DESTINATIONS[] = {
        {"New Versus", VersusMenuScreen::NEW_VERSUS_ID,
         [] { return static_cast<GroupWidget*>(new ChooseVersusMapScreen(false)); }},
        {"Load Versus", VersusMenuScreen::LOAD_VERSUS_ID,
         [] { return static_cast<GroupWidget*>(new LoadVersusScreen()); }},
        {"Connect", VersusMenuScreen::CONNECT_ID, [] { return static_cast<GroupWidget*>(new ConnectScreen2()); }},
        {"Back", VersusMenuScreen::BACK_ID, [] { return static_cast<GroupWidget*>(new MainMenuScreen()); }},
    };
}

VersusMenuScreen::VersusMenuScreen()
    : GroupWidget(0, 0)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    TextMenuWidget* menu = new TextMenuWidget(0, 0, renderSys->GetFontManager()->GetFont("typewriter", 30));
    menu->SetListener(this);
    for (const ScreenDestination& destination : DESTINATIONS)
        menu->AddItem(destination.text, destination.id);
    menu->SetX((renderSys->GetScreenSizeX() - menu->GetSizeX()) / 2);
    menu->SetY((renderSys->GetScreenSizeY() - menu->GetSizeY()) / 2);
    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    frame->Frame(menu, 30, 20);
    AddChild(frame, ADD_AT_END);
    AddChild(menu, ADD_AT_END);
}

void VersusMenuScreen::TextMenuWidget_Activated(int id)
{
    OpenDestination(this, DESTINATIONS, id);
}
