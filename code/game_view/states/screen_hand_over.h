#pragma once

#include <string>

class CampaignProgress;
namespace GameEvent
{
    class MissionOver;
}

// The screens that a battle hands the player over to once it has ended:
// the tutorial chooser after a tutorial, the campaign map after a campaign
// mission (won, lost or abandoned). Both live outside the battle screen,
// which only says what it hands over.
namespace ScreenHandOver
{
    // After a tutorial, won or lost.
    void OpenTutorialChooser();

    // The campaign goes on with its progress, which the match only borrowed
    // and the map does not own either. After a won mission, with the
    // mission's name and the match's result, the map awards the stars;
    // after a lost or abandoned one (no name, no result) it asks for the
    // next mission.
    void OpenCampaignMap(CampaignProgress* progress, const std::string& missionName,
                         const GameEvent::MissionOver* result);

    // Told of every hand-over before the screen opens, so that a test sees
    // what a battle passes on. Null (the default) watches nothing.
    class Watcher
    {
    public:
        virtual ~Watcher() = default;
        virtual void TutorialChooserOpened() = 0;
        // `result` lives only for the call.
        virtual void CampaignMapOpened(CampaignProgress* progress, const std::string& missionName,
                                       const GameEvent::MissionOver* result) = 0;
    };
    void SetWatcher(Watcher* watcher);
}
