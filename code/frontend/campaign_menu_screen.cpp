/*
 * Shows a framed text menu whose lines come from the DESTINATIONS table, and passes an activated
 * line's id with that same table to OpenDestination. Because the menu and the lookup share one
 * table, a line's text, id and factory stay together.
 */
#include "frontend/campaign_menu_screen.h"

#include "frontend/framed_menu.h"
#include "frontend/load_campaign_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/screen_destination.h"
#include "frontend/start_new_campaign_screen.h"
#include "gui/gui.h"
#include "gui/widgets/text_menu_widget.h"

namespace
{
    // The menu's lines, in this order, and where each leads.
    const ScreenDestination DESTINATIONS[] = {
        {"New Campaign", CampaignMenuScreen::NEW_CAMPAIGN_ID,
         [] { return static_cast<GroupWidget*>(new StartNewCampaignScreen()); }},
        {"Load Campaign", CampaignMenuScreen::LOAD_CAMPAIGN_ID,
         [] { return static_cast<GroupWidget*>(new LoadCampaignScreen()); }},
        {"Back", CampaignMenuScreen::BACK_ID, [] { return static_cast<GroupWidget*>(new MainMenuScreen()); }},
    };
}

CampaignMenuScreen::CampaignMenuScreen()
    : GroupWidget(0, 0), mMenu(nullptr)
{
    // Pairs of text and id, in table order, in the form AddFramedMenu takes them.
    std::vector<std::pair<const char*, int>> lines;
    for (const ScreenDestination& destination : DESTINATIONS)
        lines.emplace_back(destination.text, destination.id);
    mMenu = AddFramedMenu(this, this, 30, lines);

    // Switches to the frontend menu scene once the menu is built.
    Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
}

void CampaignMenuScreen::TextMenuWidget_Activated(int id)
{
    OpenDestination(this, DESTINATIONS, id);
}
