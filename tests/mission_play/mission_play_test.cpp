#include "mission_run.h"
#include "shipped_missions.h"

#include "game/mission_info.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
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
//
// The first two missions of each front are where someone new to the game
// meets it: they are also played with the allies commanded by a newcomer who
// plays plainly (newcomer_player.h), who must win each of them on every seed
// of NEWCOMER_SEEDS.
namespace
{
    const unsigned NEWCOMER_SEEDS[] = {1, 2, 3};
    const size_t NEWCOMER_MISSIONS_PER_FRONT = 2;

    struct Measured
    {
        int mWins = 0;
        int mFiveStarSeed = 0;
        int mFastestWin = 0;
        int mBestRatio = -1;
    };

    // What a win rated: kills per hundred losses, as the stars rate them; a
    // win without losses rates above every ratio.
    const int NO_LOSSES = 1 << 30;

    int Ratio(const MissionOutcome& outcome)
    {
        return outcome.mNumLosses == 0 ? NO_LOSSES : outcome.mNumKills * 100 / outcome.mNumLosses;
    }

    std::string RatioText(int ratio)
    {
        return ratio == NO_LOSSES ? "no losses" : std::to_string(ratio);
    }

    class MissionPlayTest : public testing::Test
    {
    protected:
        void SetUp() override { mFolder.reset(new ScopedWorkingFolder(TestPaths::Built(""))); }

        // Plays the seeds to play, and when none of them won as the mission
        // must be won, the following seeds up to the last searched one until
        // one does.
        Measured PlayEverySeed(const ShippedMission& shipped)
        {
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(shipped.mPath));
            EXPECT_TRUE(mission) << shipped.mPath;
            Measured measured;
            if (!mission)
                return measured;
            EXPECT_NE(0u, shipped.mWinningSeed) << shipped.mPath << " has no winning seed listed";
            const bool campaign = mission->GetType() == MISSION_TYPE_CAMPAIGN;
            std::vector<unsigned> seeds = SeedsToPlay(shipped);
            for (unsigned seed = 1; seed <= LAST_SEED_SEARCHED; ++seed)
                seeds.push_back(seed);
            std::set<unsigned> played;
            const size_t mustPlay = SeedsToPlay(shipped).size();
            for (size_t i = 0; i < seeds.size(); ++i)
            {
                const bool done = campaign ? measured.mFiveStarSeed != 0 : measured.mWins > 0;
                if ((i >= mustPlay && done) || !played.insert(seeds[i]).second)
                    continue;
                SCOPED_TRACE(shipped.mPath + ", seed " + std::to_string(seeds[i]));
                bool loaded = false;
                const MissionOutcome outcome = PlayAsNewCommander(*mission, seeds[i], loaded);
                EXPECT_TRUE(loaded);
                if (!loaded)
                    return measured;
                Report(shipped, seeds[i], outcome);
                EXPECT_FALSE(outcome.mStalled) << "the opponent stalled in turn " << outcome.mTurnNumber;
                if (!outcome.mOver || outcome.mWinner != TEAM_ALLIES)
                    continue;
                ++measured.mWins;
                if (measured.mFastestWin == 0 || outcome.mNumTurns < measured.mFastestWin)
                    measured.mFastestWin = outcome.mNumTurns;
                measured.mBestRatio = std::max(measured.mBestRatio, Ratio(outcome));
                if (outcome.mTotalStars == 5 && measured.mFiveStarSeed == 0)
                    measured.mFiveStarSeed = static_cast<int>(seeds[i]);
            }
            return measured;
        }

        static void Report(const ShippedMission& shipped, unsigned seed, const MissionOutcome& outcome,
                           const char* commander = "")
        {
            // A game not won shows the turn it stopped in.
            const bool won = outcome.mOver && outcome.mWinner == TEAM_ALLIES;
            std::printf("%-48s%s seed %3u: %-6s turn %2d, %d+%d stars, %d kills, %d losses, %d cards, frames/turn %d\n",
                        shipped.mPath.c_str(), commander, seed,
                        !outcome.mOver ? "going" : outcome.mWinner == TEAM_ALLIES ? "won" : "lost",
                        won ? outcome.mNumTurns : outcome.mTurnNumber, outcome.mSpeedStars, outcome.mTechniqueStars,
                        outcome.mNumKills, outcome.mNumLosses, outcome.mCardsPlayed, outcome.mMostFramesInATurn);
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
    };

    TEST_F(MissionPlayTest, EveryTutorialIsWonWithinItsLimit)
    {
        const std::vector<ShippedMission> tutorials = ShippedMissions("tutorial");
        if (tutorials.empty() && FilteredOut())
            GTEST_SKIP() << "CORVELLAN_MISSION_FILTER keeps no tutorial";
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
        if (missions.empty() && FilteredOut())
            GTEST_SKIP() << "CORVELLAN_MISSION_FILTER keeps no campaign mission";
        ASSERT_FALSE(missions.empty());
        for (const ShippedMission& shipped : missions)
        {
            const Measured measured = PlayEverySeed(shipped);
            EXPECT_GT(measured.mWins, 0) << shipped.mPath << " is never won";
            EXPECT_NE(0, measured.mFiveStarSeed) << shipped.mPath << " never earns five stars";
            std::printf("%-48s fastest win %d turns, best ratio %s, five stars on seed %d\n", shipped.mPath.c_str(),
                        measured.mFastestWin, RatioText(measured.mBestRatio).c_str(), measured.mFiveStarSeed);
            if (measured.mFiveStarSeed != 0 && static_cast<unsigned>(measured.mFiveStarSeed) != shipped.mWinningSeed)
                std::printf("%-48s its listed seed %u no longer earns five stars: measure it again\n",
                            shipped.mPath.c_str(), shipped.mWinningSeed);
        }
    }

    TEST_F(MissionPlayTest, ANewcomerWinsTheFirstTwoMissionsOfEachFront)
    {
        const std::vector<ShippedMission> missions = FirstMissionsOfEachFront(NEWCOMER_MISSIONS_PER_FRONT);
        if (missions.empty() && FilteredOut())
            GTEST_SKIP() << "CORVELLAN_MISSION_FILTER keeps no campaign mission";
        ASSERT_FALSE(missions.empty());
        for (const ShippedMission& shipped : missions)
        {
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(shipped.mPath));
            ASSERT_TRUE(mission) << shipped.mPath;
            for (unsigned seed : NEWCOMER_SEEDS)
            {
                SCOPED_TRACE(shipped.mPath + ", seed " + std::to_string(seed));
                bool loaded = false;
                const MissionOutcome outcome = PlayAsNewcomer(*mission, seed, loaded);
                ASSERT_TRUE(loaded);
                Report(shipped, seed, outcome, " newcomer");
                EXPECT_FALSE(outcome.mStalled) << "the opponent stalled in turn " << outcome.mTurnNumber;
                EXPECT_TRUE(outcome.mOver && outcome.mWinner == TEAM_ALLIES) << "the newcomer did not win";
            }
        }
    }
}
