/*
 * Awards a won mission's stars, then hands the map on to the rank. On entering, a result better
 * than the recorded one is stored, the extra stars light on the flag and the open missions are
 * worked out again; a worse result changes nothing. Once the flag shows the stars and a second has
 * passed, a circle wipe centred on the flag runs, and its end starts AwardRank with the mission's
 * story.
 */
#include "campaign_view/states/award_stars.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/award_rank.h"
#include "campaign_view/states/capture.h"
#include "game/campaign_progress.h"
#include "gui/transitions/circle_wipe.h"

namespace CampaignViewStates
{
    namespace
    {
        // Even with no stars to light, the wipe waits this long after entering.
        const float MINIMUM_SECONDS = 1.0f;
    }

    AwardStars::AwardStars(CampaignView* campaignView, const std::string& missionName, MissionFlag* flag, int stars,
                           const std::string& story)
        : CampaignViewState(campaignView), mMissionName(missionName), mFlag(flag), mStars(stars), mStory(story),
          mWipe(nullptr), mTimer(0.0f)
    {
        mWipe = new CircleWipe(flag->GetX() + flag->GetSizeX() / 2, flag->GetY() + flag->GetSizeY() / 2,
                               CircleWipe::OPENING, Capture::WIPE_RADIUS);
    }

    AwardStars::~AwardStars()
    {
        delete mWipe;
    }

    void AwardStars::OnEnter()
    {
        // Only a better result counts; a worse one leaves record and flag
        // as they were.
        MissionProgress* record = GetCampaignView()->GetCampaignProgress()->GetMissionProgress(mMissionName);
        const int recorded = record->GetStars();
        // E.g. recorded 1 and won with 3: AddStars(2), and the flag lights two more stars one
        // after the other.
        if (mStars - recorded > 0)
            mFlag->AddStars(mStars - recorded);
        if (recorded < mStars)
        {
            record->SetStars(mStars);
            GetCampaignView()->GetCampaignProgress()->DetermineUnlockedMissions();
        }
    }

    void AwardStars::Update(float dt)
    {
        GroupWidget::Update(dt);
        // E.g. recorded 3 and won with 2: the flag already shows 3, so only the one-second wait
        // holds the wipe back.
        mTimer += dt;
        // The surround stands still until the stars are lit and a second has
        // passed.
        if (mFlag->GetNumStars() < mStars || mTimer < MINIMUM_SECONDS)
            return;
        mWipe->Update(dt);
        if (mWipe->IsComplete())
            GetCampaignView()->SetState(new AwardRank(GetCampaignView(), mStory));
    }

    void AwardStars::OnExit()
    {
        // The flags are rebuilt from the progress changed in OnEnter, so the pointer to the old
        // flag is dropped.
        GetCampaignView()->CreateMissionFlags();
        mFlag = nullptr;
    }

    void AwardStars::Render() const
    {
        GroupWidget::Render();
        mWipe->Render();
    }
}
