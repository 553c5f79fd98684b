#pragma once

#include "campaign_view/campaign_view_state.h"

#include <string>

class CircleWipe;

namespace CampaignViewStates
{
    // The first step after a won mission: the screen goes dark except for a
    // circle that opens around the mission's flag, then the flag plays its
    // capture and turns allied, and the stars are awarded.
    class Capture : public CampaignViewState
    {
    public:
        // The circle opens to this radius in a third of a second; the stars
        // are awarded inside it.
        static constexpr float WIPE_RADIUS = 100.0f;

        // The flag is the map's and outlives the state.
        Capture(CampaignView* campaignView, const std::string& missionName, MissionFlag* flag, int stars);
        ~Capture() override;

        void Update(float dt) override;
        void Render() const override;

        const CircleWipe& GetWipe() const { return *mWipe; }

    private:
        std::string mMissionName;
        MissionFlag* mFlag;
        int mStars;
        CircleWipe* mWipe;
        // A wipe that cannot be drawn is complete from the start; the
        // capture must begin all the same.
        bool mCaptureStarted;
    };
}
