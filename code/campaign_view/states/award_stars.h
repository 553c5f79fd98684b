#pragma once

#include "campaign_view/campaign_view_state.h"

#include <string>

class CircleWipe;

namespace CampaignViewStates
{
    // The stars of a won mission: the new ones light up on its flag one by
    // one, a better result is recorded and the open missions worked out
    // again, and after at least a second the dark surround opens to the
    // whole screen. On leaving, the flags are rebuilt, so the missions this
    // win opened appear.
    class AwardStars : public CampaignViewState
    {
    public:
        AwardStars(CampaignView* campaignView, const std::string& missionName, MissionFlag* flag, int stars,
                   const std::string& story);
        ~AwardStars() override;

        void Update(float dt) override;
        void Render() const override;
        void OnEnter() override;
        void OnExit() override;

        const CircleWipe& GetWipe() const { return *mWipe; }

    private:
        std::string mMissionName;
        MissionFlag* mFlag;
        int mStars;
        std::string mStory;
        CircleWipe* mWipe;
        float mTimer;
    };
}
