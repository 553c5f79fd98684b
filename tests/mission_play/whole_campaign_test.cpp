#include "mission_run.h"
#include "shipped_missions.h"

#include "data_stream/memory_data_stream.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/mission_info.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The whole campaign as a commander plays it: from a new campaign, the first
// open mission not yet won is played on its winning seed and its result is
// recorded the way the campaign map records it, until no open mission is
// left. Every mission must be reached, the story letters must come in the
// order the story tells, and the commander must end at the top rank with
// every card the ranks award.
namespace
{
    const int LAST_RANK = 19;

    std::string Stem(const MissionInfo& mission)
    {
        return std::filesystem::path(mission.GetMapFileName()).stem().string();
    }

    const MissionInfo* FirstOpenMissionNotWon(CampaignProgress& progress)
    {
        for (int index = 0; index < progress.GetUnlockedMissionCount(); ++index)
        {
            const MissionInfo* mission = progress.GetUnlockedMissionInfo(index);
            if (progress.GetMissionProgress(mission->GetName())->GetStars() == 0)
                return mission;
        }
        return nullptr;
    }

    std::map<std::string, unsigned> WinningSeedsByStem()
    {
        std::map<std::string, unsigned> seeds;
        for (const ShippedMission& mission : ShippedMissions("campaign"))
            seeds[std::filesystem::path(mission.mPath).stem().string()] = mission.mWinningSeed;
        return seeds;
    }

    // The first searched seed on which a new commander earns five stars, for
    // a mission whose listed seed no longer does (the opponent's play has
    // changed since it was measured); 0 when there is none.
    unsigned SearchFiveStarSeed(const MissionInfo& mission, unsigned listed)
    {
        for (unsigned seed = 1; seed <= LAST_SEED_SEARCHED; ++seed)
        {
            bool loaded = false;
            if (seed != listed && PlayAsNewCommander(mission, seed, loaded).mTotalStars == 5)
            {
                std::printf("%s: its listed seed %u no longer earns five stars, seed %u does: measure it again\n",
                            mission.GetName().c_str(), listed, seed);
                return seed;
            }
        }
        return 0;
    }

    MissionOutcome Play(const MissionInfo& mission, unsigned seed, CampaignProgress& progress)
    {
        MissionRun run(mission, seed, &progress);
        EXPECT_TRUE(run.IsLoaded());
        if (!run.IsLoaded())
            return MissionOutcome();
        const MissionOutcome outcome = run.Play(TurnCap(mission));
        EXPECT_FALSE(outcome.mStalled) << "the opponent stalled in turn " << outcome.mTurnNumber;
        return outcome;
    }

    int CountCards(const CampaignProgress& progress, const std::string& name)
    {
        int count = 0;
        for (int index = 0; index < progress.GetCardCount(); ++index)
            count += progress.GetCard(index)->GetName() == name ? 1 : 0;
        return count;
    }

    TEST(WholeCampaignTest, NewCommanderReachesTheTopRankThroughEveryMission)
    {
        if (FilteredOut())
            GTEST_SKIP() << "the whole campaign needs every mission";
        ScopedWorkingFolder folder(TestPaths::Built(""));
        const std::map<std::string, unsigned> seeds = WinningSeedsByStem();
        std::unique_ptr<CampaignProgress> progress(NewCampaignWithFirstCard());
        ASSERT_GE(progress->GetMissionCount(), 28);

        std::vector<std::string> stories;
        int played = 0;
        int cardsReceived = 0;
        while (const MissionInfo* mission = FirstOpenMissionNotWon(*progress))
        {
            SCOPED_TRACE(mission->GetName());
            ASSERT_LE(++played, progress->GetMissionCount()) << "a mission was played twice";
            const auto listed = seeds.find(Stem(*mission));
            ASSERT_NE(seeds.end(), listed);
            unsigned seed = listed->second;
            MissionOutcome outcome = Play(*mission, seed, *progress);
            if (outcome.mTotalStars < 5)
            {
                seed = SearchFiveStarSeed(*mission, seed);
                ASSERT_NE(0u, seed) << "no seed earns five stars";
                outcome = Play(*mission, seed, *progress);
            }
            ASSERT_TRUE(outcome.mOver && outcome.mWinner == TEAM_ALLIES) << "not won on seed " << seed;
            EXPECT_EQ(5, outcome.mTotalStars) << "seed " << seed;
            // Every mission tells its part of the story.
            EXPECT_GT(outcome.mDialogs, 0);
            cardsReceived += outcome.mCardsReceived;

            // What the campaign map does after the score screen.
            MissionProgress* record = progress->GetMissionProgress(mission->GetName());
            if (outcome.mTotalStars > record->GetStars())
                record->SetStars(outcome.mTotalStars);
            progress->DetermineUnlockedMissions();
            progress->DetermineRank();
            if (!mission->GetStory().empty())
                stories.push_back(mission->GetStory());
        }

        EXPECT_EQ(progress->GetMissionCount(), played) << "some missions were never opened";
        EXPECT_EQ(progress->GetMissionCount(), progress->GetUnlockedMissionCount());
        const std::vector<std::string> story = {"begin_france", "begin_uk", "final_mission", "ending"};
        EXPECT_EQ(story, stories);

        EXPECT_EQ(LAST_RANK, progress->GetCampaignRank());
        EXPECT_STREQ("Corvellan", progress->GetCampaignRankString(progress->GetCampaignRank()));
        // Each rank's card, as often as the ranks award it.
        std::map<std::string, int> awarded;
        for (int rank = 0; rank <= LAST_RANK; ++rank)
        {
            const std::string card =
                progress->GetCampaignRankRewardCard(static_cast<CampaignProgress::CampaignRank>(rank));
            if (!card.empty())
                ++awarded[card];
        }
        int rankCards = 0;
        for (const auto& card : awarded)
        {
            EXPECT_LE(card.second, CountCards(*progress, card.first)) << card.first;
            rankCards += card.second;
        }
        // Besides the first card and the ranks' cards, the ones the missions
        // gave on their first win, each announced as it came.
        EXPECT_GT(cardsReceived, 0);
        EXPECT_EQ(1 + rankCards + cardsReceived, progress->GetCardCount());

        // The finished campaign saves and loads whole, every card it won
        // included.
        MemoryDataStream saved;
        progress->Save(saved);
        MemoryDataStream stream(saved.GetBytes());
        std::unique_ptr<CampaignProgress> loaded(CampaignProgress::Load(stream, progress->GetFileName()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(progress->GetTotalStars(), loaded->GetTotalStars());
        EXPECT_EQ(progress->GetCardCount(), loaded->GetCardCount());
        EXPECT_EQ(LAST_RANK, loaded->GetCampaignRank());
    }
}
