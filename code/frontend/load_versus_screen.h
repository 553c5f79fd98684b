#pragma once

#include "frontend/load_screen.h"
#include "frontend/wait_for_connect_listener.h"

// The versus saves: a match against the computer or at this computer
// starts at once; a network match is hosted again by this computer, which
// plays the side that was its own, and waits for the other to join. A save
// that is not a versus match (a campaign's, or one whose remote player has
// no local one opposite) is refused with a message.
class LoadVersusScreen : public LoadScreen, public WaitForConnectListener
{
public:
    LoadVersusScreen();

    void SaveLoadWidget_AfterLoad(Game* game, CampaignProgress* progress) override;
    void WaitForConnect_Connected() override;
    void WaitForConnect_Cancel() override;
    void Back() override;
};
