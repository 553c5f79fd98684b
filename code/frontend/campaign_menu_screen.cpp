#include "frontend/campaign_menu_screen.h"

#include "frontend/load_campaign_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/screen_destination.h"
#include "frontend/start_new_campaign_screen.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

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
    RenderSys* renderSys = RenderSys::GetSingleton();
    mMenu = new TextMenuWidget(0, 0, renderSys->GetFontManager()->GetFont("typewriter", 30));
    mMenu->SetListener(this);
    for (const ScreenDestination& destination : DESTINATIONS)
        mMenu->AddItem(destination.text, destination.id);
    mMenu->SetX((renderSys->GetScreenSizeX() - mMenu->GetSizeX()) / 2);
    mMenu->SetY((renderSys->GetScreenSizeY() - mMenu->GetSizeY()) / 2);

    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    frame->Frame(mMenu, 30, 20);
    AddChild(frame, ADD_AT_END);
    AddChild(mMenu, ADD_AT_END);

    Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
}

void CampaignMenuScreen::TextMenuWidget_Activated(int id)
{
    OpenDestination(this, DESTINATIONS, id);
}
