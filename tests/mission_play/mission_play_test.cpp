#include "mission_run.h"
#include "shipped_missions.h"

#include "game/campaign_progress.h"
#include "game/mission_info.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Every tutorial and campaign mission is played with the allies driven by the
// computer opponent's logic (still a local player, so the script speaks of
// the "user" and the stars count) against the computer: each must be won on
// some seed within its turn limit, and each campaign mission must earn all
// five stars on some seed, so that the top rank can be reached.
//
// Each mission is played on the seed listed for it (the first seed that
// wins, with five stars in the campaign) and on seeds 1 to S, S being 2 or
// CORVELLAN_MISSION_SEEDS; every game is printed with its turns, kills and
// losses, which is how the star thresholds were measured.
// CORVELLAN_MISSION_FILTER=text plays only the missions whose file name holds
// the text.
namespace
{
    struct Measured
    {
        int mWins = 0;
        int mFiveStarSeed = 0;
        int mFastestWin = 0;
        int mBestRatio = -1;
    };

    // What a win rated: kills per loss in percent, as the stars rate it
    // (a win without losses rates above any ratio).
    int Ratio(const MissionOutcome& outcome)
    {
        return outcome.mNumLosses == 0 ? 100000 : outcome.mNumKills * 100 / outcome.mNumLosses;
    }

    class MissionPlayTest : public testing::Test
    {
    protected:
        void SetUp() override { mFolder.reset(new ScopedWorkingFolder(TestPaths::Built(""))); }

        Measured PlayEverySeed(const ShippedMission& shipped)
        {
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(shipped.mPath));
            EXPECT_TRUE(mission) << shipped.mPath;
            Measured measured;
            if (!mission)
                return measured;
            EXPECT_NE(0u, shipped.mWinningSeed) << shipped.mPath << " has no winning seed listed";
            const int turnCap = TurnCap(*mission);
            for (unsigned seed : SeedsToPlay(shipped))
            {
                SCOPED_TRACE(shipped.mPath + ", seed " + std::to_string(seed));
                // A campaign battle, as the campaign map starts it after a new
                // campaign: the first card is in the deck.
                std::unique_ptr<CampaignProgress> progress;
                if (mission->GetType() == MISSION_TYPE_CAMPAIGN)
                    progress.reset(NewCampaignWithFirstCard());
                MissionRun run(*mission, seed, progress.get());
                EXPECT_TRUE(run.IsLoaded());
                if (!run.IsLoaded())
                    return measured;
                const MissionOutcome outcome = run.Play(turnCap);
                Report(shipped, seed, outcome);
                EXPECT_FALSE(outcome.mStalled) << "the opponent stalled in turn " << outcome.mTurnNumber;
                if (!outcome.mOver || outcome.mWinner != TEAM_ALLIES)
                    continue;
                ++measured.mWins;
                if (measured.mFastestWin == 0 || outcome.mNumTurns < measured.mFastestWin)
                    measured.mFastestWin = outcome.mNumTurns;
                measured.mBestRatio = std::max(measured.mBestRatio, Ratio(outcome));
                if (outcome.mTotalStars == 5 && measured.mFiveStarSeed == 0)
                    measured.mFiveStarSeed = static_cast<int>(seed);
            }
            return measured;
        }

        static void Report(const ShippedMission& shipped, unsigned seed, const MissionOutcome& outcome)
        {
            std::printf("%-48s seed %3u: %-6s turn %2d, %d+%d stars, %d kills, %d losses, %d cards, frames/turn %d\n",
                        shipped.mPath.c_str(), seed,
                        !outcome.mOver ? "going" : outcome.mWinner == TEAM_ALLIES ? "won" : "lost",
                        outcome.mNumTurns, outcome.mSpeedStars, outcome.mTechniqueStars, outcome.mNumKills,
                        outcome.mNumLosses, outcome.mCardsPlayed, outcome.mMostFramesInATurn);
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
    };

    TEST_F(MissionPlayTest, EveryTutorialIsWonWithinItsLimit)
    {
        const std::vector<ShippedMission> tutorials = ShippedMissions("tutorial");
        ASSERT_FALSE(tutorials.empty());
        for (const ShippedMission& tutorial : tutorials)
        {
            const Measured measured = PlayEverySeed(tutorial);
            EXPECT_GT(measured.mWins, 0) << tutorial.mPath << " is never won";
        }
    }

    TEST_F(MissionPlayTest, EveryCampaignMissionEarnsFiveStarsOnSomeSeed)
    {
        const std::vector<ShippedMission> missions = ShippedMissions("campaign");
        ASSERT_FALSE(missions.empty());
        for (const ShippedMission& shipped : missions)
        {
            const Measured measured = PlayEverySeed(shipped);
            EXPECT_GT(measured.mWins, 0) << shipped.mPath << " is never won";
            EXPECT_NE(0, measured.mFiveStarSeed) << shipped.mPath << " never earns five stars";
            std::printf("%-48s fastest win %d turns, best ratio %d, five stars on seed %d\n", shipped.mPath.c_str(),
                        measured.mFastestWin, measured.mBestRatio, measured.mFiveStarSeed);
        }
    }
}
