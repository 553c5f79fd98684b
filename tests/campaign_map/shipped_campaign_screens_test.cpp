#include "campaign_map_fixture.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/choose_mission.h"
#include "frontend/start_new_campaign_screen.h"
#include "game/campaign_progress.h"
#include "game/mission_info.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "support/screen/game_folder.h"
#include "support/test_paths.h"

#include <SDL.h>

#include <filesystem>
#include <string>

namespace
{
    namespace fs = std::filesystem;

    // The faint edge of a picture's ink that the eye does not see.
    const int INK_ALPHA = 40;

    // The shipped campaign, opened whole by the commander's name that
    // unlocks every mission, in a working folder that links the built
    // content and has a save folder of its own.
    class ShippedCampaignTest : public CampaignMapTest
    {
    protected:
        void SetUp() override
        {
            CampaignMapTest::SetUp();
            mOwnFolder = fs::current_path().string();
            const std::string folder = TestPaths::MakeScratchFolder("campaign-map-shipped");
            fs::create_directories(folder + "/data/savegames/campaign");
            LinkBuiltEntries(TestPaths::Built("data"), folder + "/data", {"savegames"});
            fs::current_path(folder);
        }

        void TearDown() override
        {
            CampaignMapTest::TearDown();
            fs::current_path(mOwnFolder);
        }

        std::string mOwnFolder;
    };
}

TEST_F(ShippedCampaignTest, VastrimSeesEveryFlagAndABriefingOfEachArc)
{
    StartNewCampaignScreen* letter = Put(new StartNewCampaignScreen());
    Type(StartNewCampaignScreen::UNLOCK_WORD);
    Frame();
    const Spot ok = CentreOf(letter->GetOkButton());
    Click(ok.x, ok.y);
    Frame();
    CampaignView* view = View();
    ASSERT_NE(nullptr, view);
    Frame();
    CampaignProgress* progress = view->GetCampaignProgress();
    ASSERT_EQ(progress->GetMissionCount(), progress->GetUnlockedMissionCount());
    ASSERT_EQ(static_cast<size_t>(progress->GetMissionCount()), view->GetMissionFlags().size());
    // The lowest row of the flag's ink, its mound and shadow, and the top
    // row of a star's.
    const Box flagInk = Picture::LoadPng("data/gui/campaign_map/flag/allies/idle0.png").InkBox(INK_ALPHA);
    const Box starInk = Picture::LoadPng("data/gui/campaign_map/flag/star/off1.png").InkBox(INK_ALPHA);
    ASSERT_GT(flagInk.h, 0);
    ASSERT_GT(starInk.h, 0);
    const int flagBottom = flagInk.y + flagInk.h - 1;
    const int starTop = starInk.y;
    for (const MissionFlag* flag : view->GetMissionFlags())
    {
        EXPECT_EQ(TEAM_ALLIES, flag->GetTeam()) << flag->GetId();
        EXPECT_EQ(1, flag->GetNumStars()) << flag->GetId();
        // Every flag stands wholly on the screen.
        EXPECT_GE(flag->GetX(), 0) << flag->GetId();
        EXPECT_GE(flag->GetY(), 0) << flag->GetId();
        EXPECT_LE(flag->GetX() + flag->GetSizeX(), 1024) << flag->GetId();
        EXPECT_LE(flag->GetY() + flag->GetSizeY(), 768) << flag->GetId();
        // Its stars stand under the flag's base and on the screen.
        for (int i = 0; i < MissionFlag::MAX_STARS; ++i)
        {
            const ImageWidget* star = flag->GetStar(i).image;
            EXPECT_GT(star->GetY() + starTop, flag->GetY() + flagBottom) << flag->GetId();
            EXPECT_LE(star->GetY() + star->GetSizeY(), 768) << flag->GetId();
        }
    }
    MouseMove(5, 760);
    Frames(5);
    Show("shipped-map-vastrim");

    // The first mission of each arc: east, west, north and the final one.
    for (int number : {1, 11, 21, 30})
    {
        SCOPED_TRACE(number);
        int index = -1;
        for (int i = 0; i < progress->GetUnlockedMissionCount(); ++i)
        {
            if (progress->GetUnlockedMissionInfo(i)->GetMissionNumber() == number)
                index = i;
        }
        ASSERT_GE(index, 0);
        const std::string name = progress->GetUnlockedMissionInfo(index)->GetName();
        ClickFlag(index);
        Frames(3);
        ASSERT_TRUE(Choosing()->IsBriefingShown());
        EXPECT_EQ(name, Choosing()->GetTitle()->GetText());
        ASSERT_NE(nullptr, Choosing()->GetMiniMap());
        Show("shipped-briefing-" + std::to_string(number));
        Key(SDLK_ESCAPE);
        Frame();
        EXPECT_FALSE(Choosing()->IsBriefingShown());
    }

    // Every objective ends above the inner edge of its frame's bottom. The
    // tallest, of those the longest text, is shown again to be looked at.
    const Picture bottomEdge = Picture::LoadPng("data/gui/frames/metal/bottom.png");
    ASSERT_FALSE(bottomEdge.IsEmpty());
    int tallest = -1;
    int tallestHeight = 0;
    size_t tallestLength = 0;
    for (int index = 0; index < progress->GetUnlockedMissionCount(); ++index)
    {
        const MissionInfo* mission = progress->GetUnlockedMissionInfo(index);
        SCOPED_TRACE(mission->GetName());
        ClickFlag(index);
        Frame();
        ASSERT_TRUE(Choosing()->IsBriefingShown());
        const WrappedTextWidget* objective = Choosing()->GetObjectiveText();
        const FrameWidget* frame = Choosing()->GetObjectiveFrame();
        EXPECT_LE(objective->GetY() + objective->GetSizeY(),
                  frame->GetY() + frame->GetSizeY() - bottomEdge.GetHeight());
        const size_t length = mission->GetDescription().size();
        if (objective->GetSizeY() > tallestHeight || (objective->GetSizeY() == tallestHeight && length > tallestLength))
        {
            tallest = index;
            tallestHeight = objective->GetSizeY();
            tallestLength = length;
        }
        Key(SDLK_ESCAPE);
        Frame();
        EXPECT_FALSE(Choosing()->IsBriefingShown());
    }
    ASSERT_GE(tallest, 0);
    ClickFlag(tallest);
    Frames(3);
    ASSERT_TRUE(Choosing()->IsBriefingShown());
    Show("shipped-briefing-tallest-objective");
}
