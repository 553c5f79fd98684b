// A campaign record stores each mission's stars as a plain int. A damaged
// record with huge star counts overflowed the campaign's total, and any
// count above what one mission can earn would stop the campaign map, whose
// flags have room for five stars. Such records now fail to load.
#include "data_stream/memory_data_stream.h"
#include "game/campaign_progress.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace
{
    // A campaign of one mission with the given stars, no cards, rank 0 and
    // one deck slot.
    std::string RecordWithStars(int stars)
    {
        MemoryDataStream stream;
        std::string name = "Commander";
        int missionCount = 1;
        std::string mission = "Alpha";
        int cardCount = 0;
        int rank = 0;
        int deckSlots = 1;
        stream.Write(&name);
        stream.Write(&missionCount);
        stream.Write(&mission);
        stream.Write(&stars);
        stream.Write(&cardCount);
        stream.Write(&rank);
        stream.Write(&deckSlots);
        return stream.GetBytes();
    }

    std::unique_ptr<CampaignProgress> Load(const std::string& bytes)
    {
        MemoryDataStream stream(bytes);
        return std::unique_ptr<CampaignProgress>(CampaignProgress::Load(stream, "campaign.sav"));
    }
}

TEST(CampaignStarsRegression, FixtureWithOverflowingStarsFailsToLoad)
{
    // Two missions of INT_MAX stars each.
    EXPECT_FALSE(Load(TestPaths::ReadWholeFile(TestPaths::Fixture("fuzz/campaign_record/stars_overflow.bin"))));
}

TEST(CampaignStarsRegression, StarsLoadOnlyWithinWhatAMissionCanEarn)
{
    struct Case
    {
        int mStars;
        bool mLoads;
    };
    const Case cases[] = {
        {-1, false},
        {0, true},
        {MissionProgress::MAX_STARS, true},
        {MissionProgress::MAX_STARS + 1, false},
        {INT_MAX, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mStars);
        std::unique_ptr<CampaignProgress> campaign = Load(RecordWithStars(c.mStars));
        ASSERT_EQ(c.mLoads, campaign != nullptr);
        if (campaign)
        {
            EXPECT_EQ(c.mStars, campaign->GetTotalStars());
        }
    }
}
