/*
 * Decides what a loaded campaign save opens. A battle save goes to the battle screen, and a
 * progress-only save opens the campaign map at its mission choice. A load with no progress frees
 * any match and is refused. Back returns to the campaign menu.
 */
#include "frontend/load_campaign_screen.h"

#include "campaign_view/campaign_view.h"
#include "frontend/campaign_menu_screen.h"
#include "frontend/screen_destination.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "gui/gui.h"

LoadCampaignScreen::LoadCampaignScreen()
    : LoadScreen("data/savegames/campaign/", "Load Campaign")
{
}

void LoadCampaignScreen::SaveLoadWidget_AfterLoad(Game* game, CampaignProgress* progress)
{
    // Without progress the file is no campaign save, whatever match came with it.
    if (!progress)
    {
        delete game;
        DisplayLoadFailure();
        return;
    }
    if (game)
    {
        // The battle holds the campaign from now on, as a battle started
        // from the campaign map does.
        StartBattle(game);
        return;
    }
    Gui* gui = Gui::GetSingleton();
    gui->HideMenuScene();
    CampaignView* campaign = new CampaignView(progress);
    campaign->ChooseMission();
    ReplaceScreen(this, campaign);
}

void LoadCampaignScreen::Back()
{
    ReplaceScreen(this, new CampaignMenuScreen());
}
