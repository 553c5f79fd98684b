#include "frontend/load_versus_screen.h"

#include "frontend/screen_destination.h"
#include "frontend/versus_menu_screen.h"
#include "frontend/wait_for_connect.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "gui/gui.h"

LoadVersusScreen::LoadVersusScreen()
    : LoadScreen("data/savegames/versus/", "Load Versus")
{
}

void LoadVersusScreen::SaveLoadWidget_AfterLoad(Game* game, CampaignProgress* progress)
{
    // The match's sides were checked when it was loaded; a campaign save
    // is no versus match, though.
    if (!game || progress)
    {
        // The match holds the campaign without owning it: the match goes first.
        delete game;
        delete progress;
        DisplayLoadFailure();
        return;
    }
    if (game->GetPlayer(TEAM_ALLIES)->GetType() == Player::TYPE_REMOTE_USER ||
        game->GetPlayer(TEAM_AXIS)->GetType() == Player::TYPE_REMOTE_USER)
    {
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new WaitForConnect(game, this), ADD_AT_END);
        SetDisabled(true);
        return;
    }
    StartBattle(game);
}

void LoadVersusScreen::WaitForConnect_Connected()
{
}

void LoadVersusScreen::WaitForConnect_Cancel()
{
    SetDisabled(false);
}

void LoadVersusScreen::Back()
{
    ReplaceScreen(this, new VersusMenuScreen());
}
