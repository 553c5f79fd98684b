/*
 * Builds the map, the rank box and the flags, then hands control to one state object at a time.
 * State changes are deferred: SetState only records a pending state, and Update swaps it in after
 * the children have updated, calling OnExit on the old one, removing it, adding the new one as the
 * last child and calling OnEnter. Flags are kept in the same order as the progress's unlocked
 * missions, so an index into one is an index into the other. Mouse moves and clicks on flags are
 * turned into the state's MissionFlag_ callbacks.
 */
#include "campaign_view/campaign_view.h"

#include "audio/audio_sys.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/award_rank.h"
#include "campaign_view/states/award_stars.h"
#include "campaign_view/states/capture.h"
#include "campaign_view/states/choose_mission.h"
#include "campaign_view/states/letter.h"
#include "campaign_view/states/save_campaign_progress.h"
#include "frontend/main_menu_screen.h"
#include "game/campaign_progress.h"
#include "game/mission_info.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"

namespace
{
    const int RANK_LEFT = 20;
    const int RANK_TOP = 16;
    const int RANK_STAR_GAP = 4;
    const int RANK_FRAME_MARGIN_X = 8;
    const int RANK_FRAME_MARGIN_Y = 4;
}

CampaignView::CampaignView(CampaignProgress* progress)
    : GroupWidget(0, 0), mProgress(progress), mState(nullptr), mPendingState(nullptr), mRankGroup(nullptr),
      mRankFrame(nullptr), mRankText(nullptr), mRankStar(nullptr)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    ImageManager* images = renderSys->GetImageManager();
    // The map picture is the first child; the rank box, the flags and the states are all added
    // after it.
    AddChild(new ImageWidget(0, 0, images->GetImage("data/gui/campaign_map/map.png"), 1.0f, 1.0f, 1.0f, 1.0f),
             ADD_AT_END);

    mRankGroup = new GroupWidget(0, 0);
    mRankFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    mRankGroup->AddChild(mRankFrame, ADD_AT_END);
    AddChild(mRankGroup, ADD_AT_END);
    mRankText = new TextWidget(0, 0, "Rank Goes Here", renderSys->GetFontManager()->GetFont("typewriter", 22),
                               Colour(1.0f, 1.0f, 1.0f, 1.0f));
    mRankGroup->AddChild(mRankText, ADD_AT_END);
    mRankStar = new ImageWidget(0, 0, images->GetImage("data/gui/rank_star.png"), 1.0f, 1.0f, 1.0f, 1.0f);
    mRankGroup->AddChild(mRankStar, ADD_AT_END);
    // The text sits on the star's middle, two pixels lower; refreshes keep
    // this height.
    mRankText->SetY(mRankStar->GetY() + mRankStar->GetSizeY() / 2 - mRankText->GetSizeY() / 2 + 2);

    CreateMissionFlags();
    RefreshRank();

    // PlayMusic does nothing when this is already the current track, so a new view over the same
    // track does not restart it.
    AudioSys::GetSingleton()->PlayMusic("data/music/map.mp3", true);
}

CampaignView::~CampaignView()
{
    // The current state is a child of the view; only a pending state, not yet added anywhere, is
    // deleted here.
    delete mPendingState;
}

void CampaignView::SetState(CampaignViewState* state)
{
    // Asserts when a request is already waiting.
    if (mPendingState != nullptr)
        ASSERT(false);
    mPendingState = state;
}

bool CampaignView::IsMissionChoiceAsked() const
{
    // A waiting state counts before the current one, since it becomes current at the next update.
    const CampaignViewState* state = mPendingState ? mPendingState : mState;
    return dynamic_cast<const CampaignViewStates::ChooseMission*>(state) != nullptr;
}

void CampaignView::ChooseMission()
{
    SetState(new CampaignViewStates::ChooseMission(this));
}

void CampaignView::MissionComplete(const std::string& missionName, int stars)
{
    MissionFlag* flag = FindMissionFlag(missionName, nullptr);
    if (flag == nullptr)
    {
        RecordResultWithoutFlag(missionName, stars);
        return;
    }
    SetState(new CampaignViewStates::Capture(this, missionName, flag, stars));
}

void CampaignView::AwardStars(const std::string& missionName, int stars)
{
    std::string story;
    MissionFlag* flag = FindMissionFlag(missionName, &story);
    if (flag == nullptr)
    {
        RecordResultWithoutFlag(missionName, stars);
        return;
    }
    SetState(new CampaignViewStates::AwardStars(this, missionName, flag, stars, story));
}

void CampaignView::RecordResultWithoutFlag(const std::string& missionName, int stars)
{
    MissionProgress* record = mProgress->GetMissionProgress(missionName);
    // Keeps the best result: a replay with fewer stars changes nothing, and unlocks are recomputed
    // only when the stars rose.
    if (record->GetStars() < stars)
    {
        record->SetStars(stars);
        mProgress->DetermineUnlockedMissions();
    }
    CreateMissionFlags();
    SetState(new CampaignViewStates::AwardRank(this, ""));
}

void CampaignView::SaveCampaignProgress()
{
    SetState(new CampaignViewStates::SaveCampaignProgress(this));
}

void CampaignView::DoStory(const std::string& key)
{
    // A key without a letter is broken content; the campaign goes on as
    // after a mission without a story.
    if (CampaignViewStates::Letter::FindText(key) == nullptr)
    {
        SaveCampaignProgress();
        return;
    }
    SetState(new CampaignViewStates::Letter(this, key));
}

void CampaignView::Quit()
{
    // The progress is deleted unsaved before the top-level screens are replaced.
    DeleteCampaignProgress();
    GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
    screens->RemoveAllChildren();
    screens->AddChild(new MainMenuScreen(), ADD_AT_END);
}

void CampaignView::DeleteCampaignProgress()
{
    delete mProgress;
    mProgress = nullptr;
}

MissionFlag* CampaignView::FindMissionFlag(const std::string& missionName, std::string* story) const
{
    MissionFlag* found = nullptr;
    // The index stops at the shorter of the two lists; later matches overwrite earlier ones, so
    // the last open mission with the name wins.
    for (int i = 0; i < mProgress->GetUnlockedMissionCount() && i < static_cast<int>(mFlags.size()); ++i)
    {
        const MissionInfo* mission = mProgress->GetUnlockedMissionInfo(i);
        if (mission->GetName() != missionName)
            continue;
        // mFlags[i] belongs to unlocked mission i, because CreateMissionFlags builds the flags in
        // that order.
        found = mFlags[i];
        if (story != nullptr)
            *story = mission->GetStory();
    }
    return found;
}

void CampaignView::CreateMissionFlags()
{
    // Old flags go first, so a rebuild after new unlocks leaves no stale flag behind.
    for (MissionFlag* flag : mFlags)
        RemoveChild(flag, true);
    mFlags.clear();

    for (int i = 0; i < mProgress->GetUnlockedMissionCount(); ++i)
    {
        const MissionInfo* mission = mProgress->GetUnlockedMissionInfo(i);
        const int stars = mProgress->GetMissionProgress(mission->GetName())->GetStars();
        // A mission with any stars shows the Allied flag, otherwise the Axis one.
        MissionFlag* flag = new MissionFlag(i, stars > 0 ? TEAM_ALLIES : TEAM_AXIS, stars);
        mFlags.push_back(flag);
        AddChild(flag, ADD_AT_END);
        // Centred on the mission's point: a 32-pixel-wide flag at x 200 is placed at 184.
        flag->SetX(mission->GetFlagX() - flag->GetSizeX() / 2);
        flag->SetY(mission->GetFlagY() - flag->GetSizeY() / 2);
    }
    // The state stays drawn over the flags.
    if (mState != nullptr)
        MoveChildToTop(mState);
}

void CampaignView::RefreshRank()
{
    const CampaignProgress::CampaignRank rank = mProgress->GetCampaignRank();
    mRankText->SetText(mProgress->GetPlayerName() + "   " + mProgress->GetCampaignRankString(rank) + "   " +
                       std::to_string(mProgress->GetTotalStars()));
    mRankText->SetX(0);
    // The star follows the text with a 4-pixel gap: text 300 pixels wide puts the star at x 304.
    mRankStar->SetX(mRankText->GetX() + mRankText->GetSizeX() + RANK_STAR_GAP);

    // The frame must not count when the group fits itself to its children.
    mRankFrame->SetSizeX(0);
    mRankFrame->SetSizeY(0);
    mRankGroup->SnapToChildren();
    mRankGroup->SetX(RANK_LEFT);
    mRankGroup->SetY(RANK_TOP);
    // Frame is given the group only after the group has been sized and placed, with margins of 8
    // across and 4 down.
    mRankFrame->Frame(mRankGroup, RANK_FRAME_MARGIN_X, RANK_FRAME_MARGIN_Y);
}

void CampaignView::ShowRank()
{
    mRankGroup->SetVisible(true);
}

void CampaignView::HideRank()
{
    mRankGroup->SetVisible(false);
}

void CampaignView::Update(float dt)
{
    // Children, the current state among them, update before any swap, so a state set during this
    // update becomes current at its end and gets its first Update on the next frame.
    GroupWidget::Update(dt);

    if (mPendingState == nullptr)
        return;
    if (mState != nullptr)
    {
        // OnExit runs while the old state is still a child; OnEnter runs only after the new one
        // has been added as the last child.
        mState->OnExit();
        RemoveChild(mState, true);
    }
    mState = mPendingState;
    mPendingState = nullptr;
    AddChild(mState, ADD_AT_END);
    mState->OnEnter();
}

bool CampaignView::IsOnlyAnimating() const
{
    // A waiting state means the next update changes what is shown, so that frame is drawn.
    return mState != nullptr && mPendingState == nullptr && mState->IsOnlyAnimating();
}

bool CampaignView::OnMouseMove(int x, int y)
{
    if (IsDisabled())
        return false;
    // Children hear of the move first, whatever they return; the view itself always returns false.
    GroupWidget::OnMouseMove(x, y);

    // The view itself keeps the ring on the one flag under the pointer, the
    // first in order when flags overlap; the state only hears of changes.
    bool hovered = false;
    for (MissionFlag* flag : mFlags)
    {
        // Only the first flag under the pointer is selected; every other flag, overlapping ones
        // behind it included, is unselected.
        if (!hovered && flag->IsPointInside(x, y))
        {
            hovered = true;
            // MouseEnter fires only on the change from unselected and MouseExit only from
            // selected, so the state hears of each change once, not on every move.
            if (mState != nullptr && !flag->IsSelected())
                mState->MissionFlag_MouseEnter(flag);
            flag->Select();
        }
        else
        {
            if (mState != nullptr && flag->IsSelected())
                mState->MissionFlag_MouseExit(flag);
            flag->Unselect();
        }
    }
    return false;
}

bool CampaignView::OnMouseButtonDown(MouseButton button, int x, int y)
{
    if (IsDisabled())
        return false;
    // A child that handles the click keeps it from reaching the flags.
    if (GroupWidget::OnMouseButtonDown(button, x, y))
        return true;
    for (MissionFlag* flag : mFlags)
    {
        if (flag->IsPointInside(x, y))
        {
            if (mState != nullptr)
                mState->MissionFlag_Click(flag);
            // A click on a flag is taken as handled even when there is no state to tell.
            return true;
        }
    }
    return false;
}
