#pragma once

#include "game/game_events.h"
#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"

#include <string>

class CampaignProgress;
class ClickableTextWidget;
class TextWidget;

// The screen between a won campaign mission and the campaign map, over the
// victory backdrop: the stars the mission earned for speed (with the turns
// used), for technique (with the allies' kills and losses) and in total,
// and "Ok", which goes on to the campaign map, where the stars are awarded.
// A screen of its own, not a battle state: the battle screen is gone by the
// time it shows.
class MissionScore : public GroupWidget, public ButtonWidgetListener
{
public:
    // The progress is not owned; it goes on to the campaign map.
    MissionScore(CampaignProgress* progress, const std::string& missionName, const GameEvent::MissionOver& result);

    void ButtonWidget_Activated(ButtonWidget* button) override;
    // Hides the backdrop and hands the campaign to its map.
    virtual void Exit();

    const TextWidget* GetTurnsText() const { return mTurnsText; }
    const TextWidget* GetKillsText() const { return mKillsText; }
    const ClickableTextWidget* GetOkButton() const { return mOkButton; }

private:
    MissionScore(const MissionScore&) = delete;
    MissionScore& operator=(const MissionScore&) = delete;

    // One row's run of stars, `places` long, from x beside its label.
    void AddStars(const TextWidget* label, int x, int places, int stars);

    CampaignProgress* mProgress;
    std::string mMissionName;
    GameEvent::MissionOver mResult;
    TextWidget* mTurnsText;
    TextWidget* mKillsText;
    ClickableTextWidget* mOkButton;
};
