#pragma once

#include "campaign_view/campaign_view_state.h"

class Transition;

namespace CampaignViewStates
{
    // Plays a screen transition over the map, then switches to the state it
    // was given.
    class TransitionTo : public CampaignViewState
    {
    public:
        // Takes both; the next state passes to the view once the transition
        // is complete.
        TransitionTo(CampaignView* campaignView, CampaignViewState* next, Transition* transition);
        ~TransitionTo() override;

        void Update(float dt) override;
        void Render() const override;

    private:
        CampaignViewState* mNext;
        Transition* mTransition;
    };
}
