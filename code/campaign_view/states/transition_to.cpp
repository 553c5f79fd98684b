/*
 * Holds a pending state and a transition, draws the transition over this state's own widgets, and
 * advances it on each update until it is complete. The view then receives the pending state
 * exactly once.
 */
#include "campaign_view/states/transition_to.h"

#include "campaign_view/campaign_view.h"
#include "gui/transitions/transition.h"

namespace CampaignViewStates
{
    TransitionTo::TransitionTo(CampaignView* campaignView, CampaignViewState* next, Transition* transition)
        : CampaignViewState(campaignView), mNext(next), mTransition(transition)
    {
    }

    TransitionTo::~TransitionTo()
    {
        // The next state is this one's until it has been handed over.
        delete mNext;
        delete mTransition;
    }

    void TransitionTo::Update(float dt)
    {
        if (mTransition->IsComplete())
        {
            if (mNext != nullptr)
                GetCampaignView()->SetState(mNext);
            // Cleared so that the destructor no longer deletes what the view now owns.
            mNext = nullptr;
            return;
        }
        mTransition->Update(dt);
    }

    void TransitionTo::Render() const
    {
        GroupWidget::Render();
        mTransition->Render();
    }
}
