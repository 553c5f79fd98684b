#pragma once

#include "gui/group_widget.h"

class CampaignProgress;

// Stands in for the campaign map until it is built: it takes the progress
// that the new campaign hands over, and at its first update frees it and
// returns to the main menu, as quitting the map does.
class CampaignView : public GroupWidget
{
public:
    explicit CampaignView(CampaignProgress* progress);

    void Update(float dt) override;

    CampaignProgress* GetCampaignProgress() const { return mProgress; }
    // Asks for the mission choice, the map's first state.
    void ChooseMission();
    bool IsMissionChoiceAsked() const { return mMissionChoiceAsked; }
    // Frees the progress, unsaved, and replaces every screen with the main
    // menu.
    void Quit();

private:
    CampaignView(const CampaignView&) = delete;
    CampaignView& operator=(const CampaignView&) = delete;

    CampaignProgress* mProgress;
    bool mMissionChoiceAsked;
};
