/*
 * Darkens the map around the won mission's flag with a circle wipe. Once the wipe is done it
 * starts the flag's capture, and it asks the map to award the stars as soon as the flag is allied.
 */
#include "campaign_view/states/capture.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "gui/transitions/circle_wipe.h"

namespace CampaignViewStates
{
    namespace
    {
        const float WIPE_SPEED = 300.0f;
    }

    Capture::Capture(CampaignView* campaignView, const std::string& missionName, MissionFlag* flag, int stars)
        : CampaignViewState(campaignView), mMissionName(missionName), mFlag(flag), mStars(stars), mWipe(nullptr),
          mCaptureStarted(false)
    {
        // Centred on the middle of the flag's rectangle.
        mWipe = new CircleWipe(flag->GetX() + flag->GetSizeX() / 2, flag->GetY() + flag->GetSizeY() / 2, 0.0f,
                               WIPE_RADIUS);
        mWipe->SetSpeed(WIPE_SPEED);
    }

    Capture::~Capture()
    {
        delete mWipe;
    }

    void Capture::Update(float dt)
    {
        if (!mWipe->IsComplete())
            mWipe->Update(dt);
        // Started only once: SetAction gives the flag the capture animation again on each call, so
        // repeating it would keep the capture from ending.
        if (mWipe->IsComplete() && !mCaptureStarted)
        {
            mFlag->SetAction(MissionFlag::ACTION_CAPTURE);
            mCaptureStarted = true;
        }
        GroupWidget::Update(dt);
        // A flag won before is allied already: the stars follow at once,
        // while its capture has only begun.
        if (mWipe->IsComplete() && mFlag->GetTeam() == TEAM_ALLIES)
            GetCampaignView()->AwardStars(mMissionName, mStars);
    }

    void Capture::Render() const
    {
        GroupWidget::Render();
        mWipe->Render();
    }
}
