/*
 * Drives the campaign view through what follows a won mission: the circle wipe and flag capture,
 * the stars lighting, the rank popup, then a letter or the saved-progress popup. Each AwardCase
 * gives the stars before the win, what the mission earns and what is expected after; one
 * parameterised test walks the stages in order, telling them apart by a dynamic_cast of the view's
 * current state. The frame counts follow from DT: at 0.01 seconds a frame, 300 pixels a second is
 * 3 a frame and 1200 is 12.
 */
#include "campaign_map_fixture.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/award_rank.h"
#include "campaign_view/states/award_stars.h"
#include "campaign_view/states/capture.h"
#include "campaign_view/states/letter.h"
#include "campaign_view/states/save_campaign_progress.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "gui/transitions/circle_wipe.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
    const float DT = 0.01f;

    struct AwardCase
    {
        const char* label;
        int firstBefore;
        int secondBefore;
        // Stars of missions of no folder of these tests, for the rank.
        int elsewhere;
        // The rank was worked out before the win; else it lags the stars,
        // as after the cheat that opens every mission.
        bool rankKept;
        const char* mission;
        int earned;
        // Stars kept for the mission, the better of before and earned: 3 then 2 keeps 3, 3 then 5
        // gives 5.
        int recordAfter;
        // Stars the flag lights beyond those it shows; 0 when the win does not beat the record.
        int starsAdded;
        unsigned flagsAfter;
        // Empty for no promotion.
        const char* promotion;
        int cardsAdded;
        bool letter;
    };

    // Lets gtest name a failing case by its label instead of printing its bytes.
    void PrintTo(const AwardCase& c, std::ostream* out)
    {
        *out << c.label;
    }

    // SeveralRanksAtOnce starts with 5 stars but a rank never worked out, so still 0; winning 5
    // more makes 10, passing two ranks at once, so both Medic and Mud arrive while the popup names
    // only the rank reached. NoOpenMissionOfThatName has no flag, yet its 4 stars plus the 2
    // before make 6, enough for Rank 2.
    const AwardCase CASES[] = {
        {"FirstWinWithThree", 0, 0, 0, true, "Border Patrol", 3, 3, 3, 2, "", 0, true},
        {"AgainWithTwo", 3, 0, 0, true, "Border Patrol", 2, 3, 0, 2, "", 0, true},
        {"AgainWithFive", 3, 0, 0, true, "Border Patrol", 5, 5, 2, 2,
         "For achieving 5 stars, you have been promoted to: Rank 2!\n\nReceived card: Medic!", 1, true},
        {"SeveralRanksAtOnce", 5, 0, 0, false, "Harbour Raid", 5, 5, 5, 3,
         "For achieving 10 stars, you have been promoted to: Rank 3!\n\nReceived card: Mud!\n\n"
         "Deck size increased to: 2!",
         2, false},
        {"RankWithNeitherCardNorSlot", 5, 0, 130, true, "Harbour Raid", 5, 5, 5, 3,
         "For achieving 140 stars, you have been promoted to: Corvellan!", 0, false},
        {"NoOpenMissionOfThatName", 2, 0, 0, true, "Lost Mission", 4, 4, 0, 2,
         "For achieving 5 stars, you have been promoted to: Rank 2!\n\nReceived card: Medic!", 1, false},
    };

    class AwardsTest : public CampaignMapTest, public ::testing::WithParamInterface<AwardCase>
    {
    protected:
        // The view's current state as T, or null when there is no view or the state is another
        // kind; this is how tests tell the stages apart.
        template <typename T>
        T* StateAs() const
        {
            return View() ? dynamic_cast<T*>(View()->GetState()) : nullptr;
        }

        // Adds elsewhere as records of 5 stars each, so 130 gives 26 records named Elsewhere 0
        // upward; DetermineRank runs only when rankKept, else the rank lags the stars.
        CampaignProgress* ProgressFor(const AwardCase& c)
        {
            CampaignProgress* progress = ProgressWith(c.firstBefore, c.secondBefore);
            for (int i = 0; i < c.elsewhere / 5; ++i)
                progress->GetMissionProgress("Elsewhere " + std::to_string(i))->SetStars(5);
            if (c.rankKept)
                progress->DetermineRank();
            return progress;
        }

        // Every name but FIRST maps to flag 1, Lost Mission included, so callers check hasFlag
        // first.
        static int IndexOf(const std::string& mission)
        {
            return mission == FIRST ? 0 : 1;
        }
    };
}

TEST_P(AwardsTest, CaptureStarsRankThenLetterOrSave)
{
    const AwardCase& c = GetParam();
    CampaignProgress* progress = ProgressFor(c);
    const int rankBefore = progress->GetCampaignRank();
    const int cardsBefore = progress->GetCardCount();
    const int promotionSoundsBefore = TimesStarted("data/sounds/captured.wav");
    // Lost Mission has no flag, so the capture and star stages are not checked for it.
    const bool hasFlag = std::string(c.mission) != "Lost Mission";
    OpenAfterWin(progress, c.mission, c.earned);
    Frame(DT);

    if (hasFlag)
    {
        const int index = IndexOf(c.mission);
        MissionFlag* flag = FlagOf(index);
        const int recordBefore = index == 0 ? c.firstBefore : c.secondBefore;
        const Team teamBefore = flag->GetTeam();
        // A flag with recorded stars is already allied; one with none starts axis.
        EXPECT_EQ(recordBefore > 0 ? TEAM_ALLIES : TEAM_AXIS, teamBefore);

        // The circle opens around the flag from 0 to 100 pixels at 300 per
        // second; the capture begins when it is open.
        const CampaignViewStates::Capture* capture = StateAs<CampaignViewStates::Capture>();
        ASSERT_NE(nullptr, capture);
        EXPECT_FLOAT_EQ(0.0f, capture->GetWipe().GetRadius());
        // Bounded at 1000 frames so a stuck state fails instead of hanging.
        int captureUpdates = 0;
        while (StateAs<CampaignViewStates::Capture>() == capture && captureUpdates < 1000)
        {
            Frame(DT);
            ++captureUpdates;
            if (StateAs<CampaignViewStates::Capture>() != capture)
                break;
            // 3 pixels a frame, capped at 100: reached at frame 34, since 3 × 34 = 102.
            EXPECT_NEAR(std::min(100.0f, 3.0f * captureUpdates), capture->GetWipe().GetRadius(), 0.01f)
                << captureUpdates;
            // The flag is capturing, or has changed side, exactly when the wipe is complete.
            EXPECT_EQ(capture->GetWipe().IsComplete(), flag->GetAction() == MissionFlag::ACTION_CAPTURE ||
                                                           flag->GetTeam() != teamBefore);
        }
        // An axis flag waits for its capture to end; an allied one goes on
        // in the update in which the circle is open.
        if (teamBefore == TEAM_ALLIES)
        {
            // An allied flag moves on about when the wipe opens fully.
            EXPECT_NEAR(34, captureUpdates, 1);
        }
        else
        {
            EXPECT_GT(captureUpdates, 40);
        }
        EXPECT_EQ(TEAM_ALLIES, flag->GetTeam());

        // The stars light up one at a time; the surround stands at 100
        // until they are lit and a second has passed, then opens at 1200
        // per second.
        const CampaignViewStates::AwardStars* awarding = StateAs<CampaignViewStates::AwardStars>();
        ASSERT_NE(nullptr, awarding);
        const int shownBefore = flag->GetNumStars();
        EXPECT_EQ(recordBefore, shownBefore);
        int updates = 0;
        int openedAt = -1;
        int shown = shownBefore;
        float radius = awarding->GetWipe().GetRadius();
        EXPECT_FLOAT_EQ(100.0f, radius);
        // Each frame may light at most one more star.
        while (StateAs<CampaignViewStates::AwardStars>() == awarding && updates < 2000)
        {
            Frame(DT);
            ++updates;
            if (StateAs<CampaignViewStates::AwardStars>() != awarding)
                break;
            EXPECT_TRUE(flag->GetNumStars() == shown || flag->GetNumStars() == shown + 1) << updates;
            shown = flag->GetNumStars();
            const float now = awarding->GetWipe().GetRadius();
            // openedAt is the first frame the surround grows past 100; by then at least the earned
            // stars must show.
            if (now > 100.0f && openedAt < 0)
            {
                openedAt = updates;
                EXPECT_GE(shown, c.earned);
            }
            if (openedAt >= 0 && !awarding->GetWipe().IsComplete())
            {
                // While opening the radius grows 12 pixels a frame until the wipe completes.
                EXPECT_NEAR(radius + 12.0f, now, 0.1f) << updates;
            }
            radius = now;
        }
        EXPECT_EQ(shownBefore + c.starsAdded, shown);
        if (c.starsAdded == 0)
        {
            // With no star to light the surround waits one second, about 100 frames.
            EXPECT_NEAR(100, openedAt, 1);
        }
        else
        {
            EXPECT_GE(openedAt, 99);
        }
    }

    // The record, the open missions and the rebuilt flags.
    EXPECT_EQ(c.recordAfter, progress->GetMissionProgress(c.mission)->GetStars());
    // Passes once AwardRank ends within 5 frames, or when a popup holds it there for a promotion.
    ASSERT_TRUE(FramesUntil([&] { return StateAs<CampaignViewStates::AwardRank>() == nullptr; }, 5, DT) ||
                Find<PopupWidget>() != nullptr);
    EXPECT_EQ(c.flagsAfter, View()->GetMissionFlags().size());
    if (hasFlag)
    {
        const MissionFlag* rebuilt = FlagOf(IndexOf(c.mission));
        EXPECT_EQ(TEAM_ALLIES, rebuilt->GetTeam());
        EXPECT_EQ(c.recordAfter, rebuilt->GetNumStars());
    }
    // Rebuilt flags are numbered by their position.
    for (size_t i = 0; i < View()->GetMissionFlags().size(); ++i)
        EXPECT_EQ(static_cast<int>(i), FlagOf(static_cast<int>(i))->GetId());

    // The promotion, in words, with its sound; the rank box follows.
    const std::string promotion = c.promotion;
    if (!promotion.empty())
    {
        ASSERT_NE(nullptr, StateAs<CampaignViewStates::AwardRank>());
        EXPECT_EQ(PopupLinesFor(promotion), PopupLines());
        // A promotion plays captured.wav exactly once.
        EXPECT_EQ(promotionSoundsBefore + 1, TimesStarted("data/sounds/captured.wav"));
        EXPECT_GT(progress->GetCampaignRank(), rankBefore);
        Show(std::string("promotion-") + c.label);
        const std::string rankTitle = progress->GetCampaignRankString(progress->GetCampaignRank());
        // The rank text shows the new title with three spaces on each side.
        EXPECT_NE(std::string::npos, View()->GetRankText()->GetText().find("   " + rankTitle + "   "));
        Frames(3, DT);
        ASSERT_NE(nullptr, StateAs<CampaignViewStates::AwardRank>());
        // Ok closes the popup; the next frame moves on to the letter or the save.
        ASSERT_TRUE(AnswerPopup("Ok"));
        Frame(DT);
    }
    else
    {
        EXPECT_EQ(rankBefore, progress->GetCampaignRank());
    }
    EXPECT_EQ(cardsBefore + c.cardsAdded, progress->GetCardCount());

    if (c.letter)
    {
        EXPECT_NE(nullptr, StateAs<CampaignViewStates::Letter>());
        EXPECT_EQ(nullptr, Find<PopupWidget>());
    }
    else
    {
        EXPECT_NE(nullptr, StateAs<CampaignViewStates::SaveCampaignProgress>());
        EXPECT_EQ(PopupLinesFor("Your campaign progress has been saved."), PopupLines());
    }
}

INSTANTIATE_TEST_SUITE_P(Wins, AwardsTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<AwardCase>& info) { return info.param.label; });

// Plain TEST_F on the parameterised fixture, since it needs no AwardCase; pictures are taken as
// the capture opens, as stars light, and at the letter.
TEST_F(AwardsTest, ACaptureAndItsStarsAreSeenOverTheDarkenedMap)
{
    OpenAfterWin(ProgressWith(0, 0), FIRST, 3);
    Frames(10, DT);
    Show("capture-opening");
    ASSERT_TRUE(FramesUntil([&] { return StateAs<CampaignViewStates::AwardStars>() != nullptr; }, 400, DT));
    Frames(15, DT);
    const Picture stars = Show("stars-lighting");
    // Around the flag the map shows; the far corner is still dark.
    const MissionFlag* flag = FlagOf(0);
    // The middle of the flag must not be black within a tolerance of 8, while the far corner at
    // (1000, 20) still is.
    EXPECT_FALSE(stars.IsNear(flag->GetX() + flag->GetSizeX() / 2, flag->GetY() + 6, {0, 0, 0}, 8));
    EXPECT_TRUE(stars.IsNear(1000, 20, {0, 0, 0}, 8));
    ASSERT_TRUE(FramesUntil([&] { return StateAs<CampaignViewStates::Letter>() != nullptr; }, 1000, DT));
    Frame(DT);
    Show("awarded-letter");
}
