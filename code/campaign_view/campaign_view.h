#pragma once

#include "gui/group_widget.h"

#include <string>
#include <vector>

class CampaignProgress;
class CampaignViewState;
class FrameWidget;
class ImageWidget;
class MissionFlag;
class TextWidget;

// The screen between campaign missions: the painted map, a flag per open
// mission, the rank box, and one state that decides what happens (choosing
// and briefing a mission, the awards after a win, a story letter, saving).
//
// The view keeps the campaign progress while it is shown but does not
// delete it: a started mission lends it to the match, whose end hands it to
// a new view. Only quitting the campaign and the final letter delete it.
class CampaignView : public GroupWidget
{
public:
    explicit CampaignView(CampaignProgress* progress);
    ~CampaignView() override;

    CampaignProgress* GetCampaignProgress() const { return mProgress; }

    // The state becomes current at the view's next update, after the old
    // one's OnExit; one request may wait at a time.
    void SetState(CampaignViewState* state);
    CampaignViewState* GetState() const { return mState; }
    CampaignViewState* GetPendingState() const { return mPendingState; }
    // The mission choice is the state now or next.
    bool IsMissionChoiceAsked() const;

    // The states' creators; each asks for its state through SetState.
    void ChooseMission();
    // After a won mission, with the stars it earned: the capture, the stars,
    // the rank, the letter and the save follow.
    void MissionComplete(const std::string& missionName, int stars);
    void AwardStars(const std::string& missionName, int stars);
    void SaveCampaignProgress();
    void DoStory(const std::string& key);

    // Deletes the progress unsaved and puts the main menu in place of every
    // screen.
    void Quit();
    void DeleteCampaignProgress();

    // Rebuilds a flag per open mission of the progress.
    void CreateMissionFlags();
    const std::vector<MissionFlag*>& GetMissionFlags() const { return mFlags; }
    void RefreshRank();
    void ShowRank();
    void HideRank();
    const GroupWidget* GetRankGroup() const { return mRankGroup; }
    const FrameWidget* GetRankFrame() const { return mRankFrame; }
    const TextWidget* GetRankText() const { return mRankText; }

    void Update(float dt) override;
    // While the state says so and no other waits: the map, the rank and the
    // flags themselves change only by their animations.
    bool IsOnlyAnimating() const override;
    bool OnMouseMove(int x, int y) override;
    bool OnMouseButtonDown(MouseButton button, int x, int y) override;

private:
    CampaignView(const CampaignView&) = delete;
    CampaignView& operator=(const CampaignView&) = delete;

    // The flag of the last open mission with that name, and its story key;
    // null when no open mission has the name.
    MissionFlag* FindMissionFlag(const std::string& missionName, std::string* story) const;
    // A won mission that has no flag (a battle saved before the campaign
    // folder changed): its result is kept, the capture and the stars are
    // left out, and the rank and the save follow.
    void RecordResultWithoutFlag(const std::string& missionName, int stars);

    CampaignProgress* mProgress;
    CampaignViewState* mState;
    CampaignViewState* mPendingState;
    std::vector<MissionFlag*> mFlags;
    GroupWidget* mRankGroup;
    FrameWidget* mRankFrame;
    TextWidget* mRankText;
    ImageWidget* mRankStar;
};
