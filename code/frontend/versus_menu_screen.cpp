/*
 * Builds a framed text menu whose lines, texts and ids come from DESTINATIONS in table order. It
 * hands any activated id, together with that table, to OpenDestination, so the table alone decides
 * what each line opens.
 */
#include "frontend/versus_menu_screen.h"

#include "frontend/choose_versus_map_screen.h"
#include "frontend/connect_screen2.h"
#include "frontend/framed_menu.h"
#include "frontend/load_versus_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/screen_destination.h"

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
    : GroupWidget(0, 0), mMenu(nullptr)
{
    std::vector<std::pair<const char*, int>> lines;
    // Ids come from the enum, not from a row's position, so moving a row changes only where its
    // line appears.
    for (const ScreenDestination& destination : DESTINATIONS)
        lines.emplace_back(destination.text, destination.id);
    mMenu = AddFramedMenu(this, this, 30, lines);
}

void VersusMenuScreen::TextMenuWidget_Activated(int id)
{
    OpenDestination(this, DESTINATIONS, id);
}
