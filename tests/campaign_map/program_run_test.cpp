#include "campaign_map_fixture.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/choose_mission.h"
#include "frontend/campaign_menu_screen.h"
#include "frontend/deck_builder_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/start_new_campaign_screen.h"
#include "game/campaign_progress.h"
#include "game/card_factory.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "support/screen/game_folder.h"
#include "support/test_paths.h"

#include <filesystem>

namespace
{
    namespace fs = std::filesystem;

    // The red of the Central Army's flag cloth.
    const Rgb AXIS_RED{170, 60, 50};

    class CampaignProgramTest : public CampaignMapTest
    {
    protected:
        // The program beside the built content, with this fixture's campaign
        // and an empty save folder.
        std::string MakeCampaignGameFolder()
        {
            const std::string folder = MakeGameFolder("campaign-map-run", GAME_PROGRAM);
            fs::remove(folder + "/data/missions");
            fs::create_directories(folder + "/data/missions/campaign");
            for (const fs::directory_entry& entry : fs::directory_iterator(TestPaths::Built("data/missions")))
            {
                if (entry.path().filename() != "campaign")
                    fs::create_symlink(entry.path(), folder + "/data/missions/" + entry.path().filename().string());
            }
            for (const char* name : {"a.mis", "b.mis", "c.mis"})
                fs::copy_file(PathOf(std::string("data/missions/campaign/") + name),
                              folder + "/data/missions/campaign/" + name);
            return folder;
        }
    };
}

TEST_F(CampaignProgramTest, ANewCampaignOpensTheMapAndItsFirstMissionStartsWithTheChosenCard)
{
    // What the program will show, drawn here first.
    MainMenuScreen* menu = new MainMenuScreen();
    const Picture menuReference = Reference(menu, "campaign-run-main-menu");
    const Box menuBox = BoxOf(menu->GetMenuGroup());
    const Spot campaignItem = CentreOf(menu->GetMenu()->GetItemWidget(MainMenuScreen::CAMPAIGN_ID));
    Clear();

    CampaignMenuScreen* campaignMenu = new CampaignMenuScreen();
    const Picture campaignMenuReference = Reference(campaignMenu, "campaign-run-campaign-menu");
    const Box campaignMenuBox = BoxOf(campaignMenu->GetMenu());
    const Spot newCampaignItem = CentreOf(campaignMenu->GetMenu()->GetItemWidget(CampaignMenuScreen::NEW_CAMPAIGN_ID));
    Clear();

    StartNewCampaignScreen* letter = new StartNewCampaignScreen();
    const Picture letterReference = Reference(letter, "campaign-run-new-campaign");
    const Box letterBox{letter->GetX(), letter->GetY(), letter->GetSizeX(), letter->GetNameField()->GetY() - letter->GetY()};
    const Spot okButton = CentreOf(letter->GetOkButton());
    Clear();

    // The map of a new commander with the card a new campaign gives.
    CampaignProgress* progress = NewProgress("Ada");
    progress->AddCard(CardFactory::GetSingleton()->CreateCard("Poison Gas"));
    CampaignView* view = new CampaignView(progress);
    view->ChooseMission();
    const Picture mapReference = Reference(view, "campaign-run-map");
    const Box rankBox = BoxOf(view->GetRankFrame());
    ASSERT_EQ(1u, view->GetMissionFlags().size());
    const Box flagBox = BoxOf(view->GetMissionFlags()[0]);
    const Spot flag = CentreOf(view->GetMissionFlags()[0]);
    EXPECT_GT(mapReference.ShareNear(flagBox.x, flagBox.y, flagBox.w, flagBox.h, AXIS_RED, 40), 0.02);
    Click(flag.x, flag.y);
    Frame();
    CampaignViewStates::ChooseMission* choosing = Choosing();
    ASSERT_TRUE(choosing->IsBriefingShown());
    const Picture briefingReference = Show("reference-campaign-run-briefing");
    const Box titleBox = BoxOf(choosing->GetTitle());
    const Spot poisonGasBox = CentreOf(choosing->GetDeckBuilder()->GetVisibleRows()[0].GetCheckBox());
    const Spot startButton = CentreOf(choosing->GetStartButton());
    view->Quit();
    Clear();

    const std::string folder = MakeCampaignGameFolder();
    ScreenProgram program({folder + "/corvellan", {}, {}, ""});
    ASSERT_TRUE(program.IsStarted());
    ASSERT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();
    XInput& input = program.GetInput();
    input.MouseMove(1020, 760);
    ASSERT_TRUE(WaitForScreen(program, menuReference, menuBox, "campaign-run-main-menu"));
    ASSERT_TRUE(ClickAt(program, campaignItem));
    ASSERT_TRUE(WaitForScreen(program, campaignMenuReference, campaignMenuBox, "campaign-run-campaign-menu"));
    ASSERT_TRUE(ClickAt(program, newCampaignItem));
    ASSERT_TRUE(WaitForScreen(program, letterReference, letterBox, "campaign-run-new-campaign"));
    ASSERT_TRUE(input.Type("Ada"));
    ASSERT_TRUE(ClickAt(program, okButton));

    // One flag, the Central Army's.
    ASSERT_TRUE(input.MouseMove(1020, 760));
    ASSERT_TRUE(WaitForScreen(program, mapReference, rankBox, "campaign-run-map"));
    const Picture map = program.TakeScreenshot();
    EXPECT_GT(map.ShareNear(flagBox.x, flagBox.y, flagBox.w, flagBox.h, AXIS_RED, 40), 0.02);

    ASSERT_TRUE(ClickAt(program, flag));
    ASSERT_TRUE(WaitForScreen(program, briefingReference, titleBox, "campaign-run-briefing"));
    ASSERT_TRUE(ClickAt(program, poisonGasBox));
    // The box ticks.
    const Box tick{poisonGasBox.x - 6, poisonGasBox.y - 6, 12, 12};
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ShareAlike(program.TakeScreenshot(), briefingReference, tick.x, tick.y, tick.w, tick.h, 24) < 0.8;
        },
        WAIT_MS, 50));
    ASSERT_TRUE(ClickAt(program, startButton));
    // The briefing gives way to the battle.
    Picture battle;
    ASSERT_TRUE(WaitUntil(
        [&] {
            battle = program.TakeScreenshot();
            return ShareAlike(battle, briefingReference, titleBox.x, titleBox.y, titleBox.w, titleBox.h, 24) < 0.5;
        },
        WAIT_MS, 50));
    battle.SavePng(ScreenshotPath("frontend-campaign-run-battle"));
    // Starting a mission saves nothing.
    EXPECT_TRUE(fs::is_empty(folder + "/data/savegames/campaign"));
    program.Terminate();
    EXPECT_TRUE(program.WaitForExit(WAIT_MS));
}
