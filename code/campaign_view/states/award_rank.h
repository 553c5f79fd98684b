#pragma once

#include "campaign_view/campaign_view_state.h"
#include "gui/widgets/popup_widget_listener.h"

#include <string>

namespace CampaignViewStates
{
    // The commander's rank after a won mission: a promotion is announced in
    // a popup with its reward card and deck size, then the mission's story
    // letter or the save follows.
    class AwardRank : public CampaignViewState, public PopupWidgetListener
    {
    public:
        // The story key of the mission won; empty when it has none.
        AwardRank(CampaignView* campaignView, const std::string& story);

        void OnEnter() override;
        void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

        // The letter when the mission has a story, else the save.
        void Exit();

    private:
        std::string mStory;
    };
}
