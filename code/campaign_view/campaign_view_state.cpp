/*
 * Gives every campaign map state do-nothing defaults, so a state overrides only the entering,
 * leaving and flag events it needs.
 */
#include "campaign_view/campaign_view_state.h"

CampaignViewState::CampaignViewState(CampaignView* campaignView) : GroupWidget(0, 0), mCampaignView(campaignView)
{
}

void CampaignViewState::OnEnter()
{
}

void CampaignViewState::OnExit()
{
}

void CampaignViewState::MissionFlag_MouseEnter(MissionFlag*)
{
}

void CampaignViewState::MissionFlag_MouseExit(MissionFlag*)
{
}

void CampaignViewState::MissionFlag_Click(MissionFlag*)
{
}
