#pragma once

#include "campaign_view/mission_flag_listener.h"
#include "gui/group_widget.h"

class CampaignView;

// One step of the campaign map between missions: choosing a mission, the
// awards after a win, a story letter, the save. The map shows exactly one
// at a time, as its last child, so the state's widgets lie over the map and
// the flags. The map switches states only in its own update: OnExit runs on
// the old state before the new one is added and gets OnEnter.
class CampaignViewState : public GroupWidget, public MissionFlagListener
{
public:
    explicit CampaignViewState(CampaignView* campaignView);

    virtual void OnEnter();
    virtual void OnExit();

    void MissionFlag_MouseEnter(MissionFlag* flag) override;
    void MissionFlag_MouseExit(MissionFlag* flag) override;
    void MissionFlag_Click(MissionFlag* flag) override;

protected:
    CampaignView* GetCampaignView() const { return mCampaignView; }

private:
    CampaignViewState(const CampaignViewState&) = delete;
    CampaignViewState& operator=(const CampaignViewState&) = delete;

    CampaignView* mCampaignView;
};
