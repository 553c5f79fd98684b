#pragma once

class CampaignProgress;
class Game;

// What the save and load table reports to the screen that holds it. The
// table never removes itself: leaving it is the holder's to do.
class SaveLoadWidgetListener
{
public:
    virtual ~SaveLoadWidgetListener() = default;

    // A click in load mode read the file: a match, a campaign, both, or
    // neither when the file could not be loaded. The holder owns what it
    // is given.
    virtual void SaveLoadWidget_AfterLoad(Game* game, CampaignProgress* progress);
    // The player closed "Save complete.".
    virtual void SaveLoadWidget_AfterSave();
    // The close button, or Escape with no row chosen.
    virtual void SaveLoadWidget_Back();
};
