#include "game_view/states/screen_hand_over.h"

#include "campaign_view/campaign_view.h"
#include "frontend/main_menu_screen.h"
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
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new MainMenuScreen(), GroupWidget::ADD_AT_END);
    }

    void OpenCampaignMap(CampaignProgress* progress, const std::string& missionName,
                         const GameEvent::MissionOver* result)
    {
        if (gWatcher)
            gWatcher->CampaignMapOpened(progress, missionName, result);
        CampaignView* campaignView = new CampaignView(progress);
        if (!result)
            campaignView->ChooseMission();
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(campaignView, GroupWidget::ADD_AT_END);
    }

    void SetWatcher(Watcher* watcher)
    {
        gWatcher = watcher;
    }
}
