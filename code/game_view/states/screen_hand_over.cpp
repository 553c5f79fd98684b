/*
 * Opens the screen that a finished battle hands over to by adding it to the top-level group, after
 * telling the registered watcher if there is one. The watcher is a single global pointer that
 * SetWatcher replaces, and it is not owned here.
 */
#include "game_view/states/screen_hand_over.h"

#include "campaign_view/campaign_view.h"
#include "frontend/choose_versus_map_screen.h"
#include "game/game_events.h"
#include "gui/group_widget.h"
#include "gui/gui.h"

namespace
{
    ScreenHandOver::Watcher* gWatcher = nullptr;
}

namespace ScreenHandOver
{
    void OpenTutorialChooser()
    {
        if (gWatcher)
            gWatcher->TutorialChooserOpened();
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new ChooseVersusMapScreen(true),
                                                                GroupWidget::ADD_AT_END);
    }

    void OpenCampaignMap(CampaignProgress* progress, const std::string& missionName,
                         const GameEvent::MissionOver* result)
    {
        if (gWatcher)
            gWatcher->CampaignMapOpened(progress, missionName, result);
        CampaignView* campaignView = new CampaignView(progress);
        // Whether a result is given decides the path. A won mission passes the result's total
        // stars along with the name.
        if (result)
            campaignView->MissionComplete(missionName, result->GetTotalStars());
        else
            campaignView->ChooseMission();
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(campaignView, GroupWidget::ADD_AT_END);
    }

    void SetWatcher(Watcher* watcher)
    {
        gWatcher = watcher;
    }
}
