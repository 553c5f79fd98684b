#include "audio/audio_sys.h"
#include "campaign_view/mission_flag.h"
#include "gui/widgets/image_widget.h"
#include "rendering/render_sys.h"
#include "support/screen/screen_test.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

// The flag's pictures and animations are content: a folder that lacks the
// ring's or the star's picture gives them no size, and an animation without
// frames counts as played out at once, so that neither a capture nor an
// awarded star can hold the campaign map for ever.
namespace
{
    const float DT = 0.02f;

    class BrokenFlagContent : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            const std::string folder = TestPaths::MakeScratchFolder("campaign-flag-content");
            const std::string flags = folder + "/data/gui/campaign_map/flag/";
            // Waving has frames whose pictures are missing; the capture and
            // the star being awarded have no frames; the stars' loops, their
            // picture, the ring and its picture are missing; so are the
            // sounds.
            TestPaths::WriteWholeFile(flags + "axis/idle.anim", "idle1.png 6\nidle2.png 6\n");
            TestPaths::WriteWholeFile(flags + "allies/idle.anim", "idle1.png 6\nidle2.png 6\n");
            TestPaths::WriteWholeFile(flags + "axis/capture.anim", "");
            TestPaths::WriteWholeFile(flags + "star/show.anim", "");
            std::filesystem::current_path(folder);
            ASSERT_TRUE(RenderSys::Initialize());
            ASSERT_TRUE(AudioSys::Initialize());
        }

        void TearDown() override
        {
            AudioSys::ShutDown();
            RenderSys::ShutDown();
        }
    };

    ::testing::Environment* const gServer = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());
    ::testing::Environment* const gContent = ::testing::AddGlobalTestEnvironment(new BrokenFlagContent());
}

TEST(FlagOnBrokenContentTest, MissingRingAndStarPicturesTakeNoRoom)
{
    MissionFlag flag(0, TEAM_ALLIES, 2);
    flag.SetX(40);
    flag.SetY(50);
    flag.Update(DT);
    EXPECT_EQ(0, flag.GetSizeX());
    EXPECT_EQ(0, flag.GetSizeY());
    for (int i = 0; i < MissionFlag::MAX_STARS; ++i)
    {
        // A star of no width: each place one pixel left of the one before.
        EXPECT_EQ(17 - i, flag.GetStar(i).x) << i;
        EXPECT_EQ(76, flag.GetStar(i).y) << i;
        EXPECT_EQ(nullptr, flag.GetStar(i).image->GetImage()) << i;
        EXPECT_EQ(40 + 17 - i, flag.GetStar(i).image->GetX()) << i;
    }
    EXPECT_EQ(nullptr, flag.GetFlagImage()->GetImage());
    // Without its animation the ring neither shows nor counts as selected.
    flag.Select();
    flag.Update(DT);
    EXPECT_FALSE(flag.IsSelected());
    EXPECT_EQ(nullptr, flag.GetSelectionImage()->GetImage());
}

TEST(FlagOnBrokenContentTest, ACaptureWithoutFramesEndsAtOnce)
{
    MissionFlag flag(0, TEAM_AXIS, 0);
    flag.SetAction(MissionFlag::ACTION_CAPTURE);
    flag.Update(DT);
    EXPECT_EQ(TEAM_ALLIES, flag.GetTeam());
    EXPECT_EQ(MissionFlag::ACTION_IDLE, flag.GetAction());
    EXPECT_TRUE(flag.GetStar(0).image->IsVisible());

    // An allied flag has no capture at all here: it ends as well.
    MissionFlag allied(1, TEAM_ALLIES, 1);
    allied.SetAction(MissionFlag::ACTION_CAPTURE);
    allied.Update(DT);
    EXPECT_EQ(MissionFlag::ACTION_IDLE, allied.GetAction());
}

TEST(FlagOnBrokenContentTest, StarsWithoutAShowStillLightUpOneByOne)
{
    MissionFlag flag(0, TEAM_ALLIES, 1);
    flag.AddStars(3);
    // One update starts a star, the next ends it and starts the one after.
    int updates = 0;
    while (flag.GetNumStars() < 4 && updates < 20)
    {
        flag.Update(DT);
        ++updates;
        EXPECT_EQ(std::max(1, updates), flag.GetNumStars()) << updates;
    }
    EXPECT_EQ(4, flag.GetNumStars());
    EXPECT_EQ(4, updates);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(MissionFlag::STAR_ON, flag.GetStar(i).action) << i;
    EXPECT_EQ(MissionFlag::STAR_OFF, flag.GetStar(4).action);
}
