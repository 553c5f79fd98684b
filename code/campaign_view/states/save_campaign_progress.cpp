#include "campaign_view/states/save_campaign_progress.h"

#include "campaign_view/campaign_view.h"
#include "game/game.h"
#include "gui/gui.h"
#include "gui/widgets/popup_widget.h"

#include <vector>

namespace CampaignViewStates
{
    const char* const SaveCampaignProgress::SUCCESS_TEXT = "Your campaign progress has been saved.";
    const char* const SaveCampaignProgress::FAILURE_TEXT = "ERROR: Your campaign progress could not be saved.";

    SaveCampaignProgress::SaveCampaignProgress(CampaignView* campaignView) : CampaignViewState(campaignView)
    {
    }

    void SaveCampaignProgress::OnEnter()
    {
        // The save reports every failure, also one after the file was opened
        // (a full disk), and then leaves the previous file as it was.
        const bool saved = Game::SaveGameCampaignProgressOnly(GetCampaignView()->GetCampaignProgress());
        const std::vector<PopupWidget::Item> items = {PopupWidget::Item("Ok", 0, 0)};
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(
            new PopupWidget(saved ? SUCCESS_TEXT : FAILURE_TEXT, items, this), ADD_AT_END);
        // Replaced, not enabled again, once the player answers.
        SetDisabled(true);
    }

    void SaveCampaignProgress::PopupWidget_ItemActivated(PopupWidget* popup, int)
    {
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(popup, true);
        GetCampaignView()->ChooseMission();
    }
}
