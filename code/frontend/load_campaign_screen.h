#pragma once

#include "frontend/load_screen.h"

// The campaign saves: a save made during a campaign battle reopens that
// battle; a save of the campaign's progress opens the campaign map at its
// mission choice. A file that gives neither is refused with a message.
class LoadCampaignScreen : public LoadScreen
{
public:
    LoadCampaignScreen();

    void SaveLoadWidget_AfterLoad(Game* game, CampaignProgress* progress) override;
    void Back() override;
};
