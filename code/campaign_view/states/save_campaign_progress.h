#pragma once

#include "campaign_view/campaign_view_state.h"
#include "gui/widgets/popup_widget_listener.h"

namespace CampaignViewStates
{
    // Saves the campaign after a won mission, tells the player whether that
    // worked, and returns to the mission choice either way; a failed save
    // changes nothing else.
    class SaveCampaignProgress : public CampaignViewState, public PopupWidgetListener
    {
    public:
        static const char* const SUCCESS_TEXT; // "Your campaign progress has been saved."
        static const char* const FAILURE_TEXT; // "ERROR: Your campaign progress could not be saved."

        explicit SaveCampaignProgress(CampaignView* campaignView);

        void OnEnter() override;
        void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;
    };
}
