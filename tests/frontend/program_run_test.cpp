/*
 * Drives the built game as a separate program through a whole session: splash, settings, credits,
 * a new campaign left at once, and the exit question. The test first builds each screen
 * in-process, takes its reference picture, and reads the widget boxes and centres it will compare
 * or click. It then starts the program in a prepared game folder and moves through the screens in
 * order. Each step waits for the previous screen to match its reference before the next click.
 * Every position is read before the following Clear, since nothing in-process is needed once the
 * program runs.
 */
#include "frontend_fixture.h"

#include "campaign_view/campaign_view.h"
#include "frontend/campaign_menu_screen.h"
#include "frontend/credits_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/settings_screen.h"
#include "frontend/start_new_campaign_screen.h"
#include "game/campaign_progress.h"
#include "game/game_settings.h"
#include "gui/gui.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/horizontal_slider_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "support/screen/game_folder.h"
#include "support/screen/widget_box.h"
#include "support/test_paths.h"

#include <filesystem>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    // Adds nothing to FrontendTest; it exists so the test has its own name.
    class ProgramRunTest : public FrontendTest
    {
    };
}

TEST_F(ProgramRunTest, SplashMenuSettingsCreditsCampaignAndExitByMouseAndKeys)
{
    // What the program will show, drawn here first.
    MainMenuScreen* menu = new MainMenuScreen();
    // Each reference is taken before Clear and compared later only inside a box, so parts that
    // animate or blink can be left out.
    const Picture menuReference = Reference(menu, "main-menu");
    const Box menuBox = BoxOf(menu->GetMenuGroup());
    const Spot settingsItem = CentreOf(menu->GetMenu()->GetItemWidget(MainMenuScreen::SETTINGS_ID));
    const Spot creditsItem = CentreOf(menu->GetMenu()->GetItemWidget(MainMenuScreen::CREDITS_ID));
    const Spot exitItem = CentreOf(menu->GetMenu()->GetItemWidget(MainMenuScreen::EXIT_ID));
    const Spot campaignItem = CentreOf(menu->GetMenu()->GetItemWidget(MainMenuScreen::CAMPAIGN_ID));
    Clear();

    // The first page's heading, which the underline grows under to its
    // width in the first second.
    CreditsScreen* credits = new CreditsScreen();
    // The box is one pixel high and as wide as the heading, lying on the underline's row.
    const Box underline{credits->GetHeading()->GetX(), credits->GetUnderline()->GetY(),
                        credits->GetHeading()->GetSizeX(), 1};
    Reference(credits, "credits");
    Clear();

    CampaignMenuScreen* campaignMenu = new CampaignMenuScreen();
    const Picture campaignMenuReference = Reference(campaignMenu, "campaign-menu");
    const Box campaignMenuBox = BoxOf(campaignMenu->GetMenu());
    const Spot newCampaignItem = CentreOf(campaignMenu->GetMenu()->GetItemWidget(CampaignMenuScreen::NEW_CAMPAIGN_ID));
    Clear();

    StartNewCampaignScreen* letter = new StartNewCampaignScreen();
    const Picture letterReference = Reference(letter, "new-campaign");
    // The letter's top, above the name field, whose caret blinks.
    const Box letterBox{letter->GetX(), letter->GetY(), letter->GetSizeX(), letter->GetNameField()->GetY() - letter->GetY()};
    const Spot okButton = CentreOf(letter->GetOkButton());
    // The same name is typed into the running program later, so this picture is what its letter
    // must look like then.
    Type("Wellington");
    Frame();
    const Picture namedReference = Show("reference-new-campaign-named");
    // The row of the name and the colon after it.
    const Box nameBox{letter->GetX(), letter->GetNameField()->GetY(), letter->GetSizeX(),
                      letter->GetNameField()->GetSizeY()};
    Clear();

    SettingsScreen* settings = new SettingsScreen();
    const Picture settingsReference = Reference(settings, "settings");
    const Box settingsBox = BoxOf(settings);
    const Widget* insane = settings->GetDifficultyGroup()->GetChild(GameSettings::DIFFICULTY_INSANE);
    const Box insaneBox = BoxOf(insane);
    const HorizontalSliderWidget* slider = settings->GetMusicSlider();
    // The test computes the slider value for a handle moved 60 pixels right, and later checks the
    // saved music byte against it.
    const int handleX = slider->GetHandleXForValue(slider->GetValue());
    const int dragBy = 60;
    const int draggedMusic = slider->GetValueForHandleX(handleX + dragBy);
    const int sliderY = slider->GetY();
    Clear();

    // Both questions are built from these same two answers, so "Yes" is found in the same way in
    // each.
    const std::vector<PopupWidget::Item> answers = {PopupWidget::Item("Yes", 0, 0), PopupWidget::Item("No", 1, 0)};
    PopupWidget* question = new PopupWidget("Exit game?", answers, nullptr);
    const Picture questionReference = Reference(question, "exit-question");
    const Box questionBox = BoxOf(question);
    Spot yes;
    // Finds where the "Yes" answer is drawn, so the running program's question can be clicked
    // there.
    ASSERT_TRUE(FindPopupAnswer("Yes", yes));
    Clear();

    // The campaign map's rank box, which reads the same over any campaign
    // of a new commander, and its quit question.
    CampaignView* map = new CampaignView(CampaignProgress::StartNew("Wellington"));
    map->ChooseMission();
    const Picture mapReference = Reference(map, "campaign-map");
    const Box rankBox = BoxOf(map->GetRankFrame());
    map->Quit();
    Clear();
    PopupWidget* campaignQuestion = new PopupWidget("Exit campaign?", answers, nullptr);
    const Picture campaignQuestionReference = Reference(campaignQuestion, "exit-campaign-question");
    const Box campaignQuestionBox = BoxOf(campaignQuestion);
    Spot campaignYes;
    ASSERT_TRUE(FindPopupAnswer("Yes", campaignYes));
    Clear();

    const std::string folder = MakeGameFolder("frontend-run", GAME_PROGRAM);
    ScreenProgram program({folder + "/corvellan", {}, {}, ""});
    ASSERT_TRUE(program.IsStarted());
    ASSERT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();
    XInput& input = program.GetInput();
    // The pointer rests in a corner, clear of what is compared.
    input.MouseMove(1020, 760);

    // The splash: its picture over the stars, then the main menu.
    Picture splash;
    ASSERT_TRUE(WaitUntil(
        [&] {
            splash = program.TakeScreenshot();
            // The band covers the bottom 168 rows of the screen. Waiting ends once no more than
            // half of it is near black, meaning the picture has faded in over the stars.
            return !RegionNear(splash, 0, 600, 1024, 168, Rgb{0, 0, 0}, 8, 0.5);
        },
        WAIT_MS, 50));
    splash.SavePng(ScreenshotPath("frontend-run-splash"));
    ASSERT_TRUE(WaitForScreen(program, menuReference, menuBox, "main-menu"));

    // Settings: "Insane", then the music slider dragged, then Escape.
    ASSERT_TRUE(ClickAt(program, settingsItem));
    ASSERT_TRUE(WaitForScreen(program, settingsReference, settingsBox, "settings"));
    // Clicks the centre of the "Insane" button.
    ASSERT_TRUE(input.ClickAt(insaneBox.x + insaneBox.w / 2, insaneBox.y + insaneBox.h / 2));
    // "Insane" turns the stuck-down yellow.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const Picture shot = program.TakeScreenshot();
            shot.SavePng(ScreenshotPath("frontend-run-settings-insane"));
            // The check passes once more than 2% of the button's pixels lie within 40 of that
            // yellow.
            return shot.ShareNear(insaneBox.x, insaneBox.y, insaneBox.w, insaneBox.h, Rgb{255, 230, 0}, 40) > 0.02;
        },
        WAIT_MS, 50));
    // The press lands 4 pixels into the handle. The six moves then go 10, 20 and so on up to 60
    // pixels right, because dragBy * step / 6 gives 60 * 3 / 6 = 30 at step 3.
    ASSERT_TRUE(input.MouseMove(handleX + 4, sliderY));
    ASSERT_TRUE(input.MouseDown(1));
    for (int step = 1; step <= 6; ++step)
        ASSERT_TRUE(input.MouseMove(handleX + 4 + dragBy * step / 6, sliderY));
    // The value shows over the handle while it is dragged.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const Picture shot = program.TakeScreenshot();
            shot.SavePng(ScreenshotPath("frontend-run-settings-dragging"));
            // The 40x30 area sits 20 to 50 pixels above the handle's new place. It is taken as
            // drawn over once no longer 90% of it matches the reference colour at its centre.
            return !RegionNear(shot, handleX + dragBy - 20, sliderY - 50, 40, 30, settingsReference.GetRgb(
                                                                                  handleX + dragBy, sliderY - 35),
                               16, 0.9);
        },
        WAIT_MS, 50));
    ASSERT_TRUE(input.MouseUp(1));
    ASSERT_TRUE(input.Key("Escape"));
    const std::string settingsFile = folder + "/data/savegames/game_settings.dat";
    // Escape writes the settings file. The test waits for it to exist before reading it.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(settingsFile); }, WAIT_MS));
    ASSERT_TRUE(WaitForScreen(program, menuReference, menuBox, "main-menu-after-settings"));
    // The file holds four four-byte values with each value in the last byte: dragged music, sound
    // 85 and speed 50 (both left as they were), and difficulty 3 for "Insane".
    const std::string expected{0, 0, 0, static_cast<char>(draggedMusic), 0, 0, 0, 85, 0, 0, 0, 50, 0, 0, 0, 3};
    EXPECT_EQ(expected, TestPaths::ReadWholeFile(settingsFile));

    // The credits over the victory scene, left with Escape.
    ASSERT_TRUE(ClickAt(program, creditsItem));
    Picture creditsShot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            creditsShot = program.TakeScreenshot();
            // The heading's underline, pure white at its full width; nothing
            // of the backdrop is that white.
            return RegionNear(creditsShot, underline.x, underline.y, underline.w, 1, Rgb{255, 255, 255}, 6) &&
                   !RegionNear(creditsShot, underline.x, underline.y + 3, underline.w, 1, Rgb{255, 255, 255}, 6,
                               0.5);
        },
        WAIT_MS, 50));
    creditsShot.SavePng(ScreenshotPath("frontend-run-credits"));
    ASSERT_TRUE(input.Key("Escape"));
    ASSERT_TRUE(WaitForScreen(program, menuReference, menuBox, "main-menu-after-credits"));

    // A new campaign: the campaign map takes it over; leaving it at once
    // ("Exit campaign?", "Yes") returns to the main menu with nothing saved.
    ASSERT_TRUE(ClickAt(program, campaignItem));
    ASSERT_TRUE(WaitForScreen(program, campaignMenuReference, campaignMenuBox, "campaign-menu"));
    ASSERT_TRUE(ClickAt(program, newCampaignItem));
    ASSERT_TRUE(WaitForScreen(program, letterReference, letterBox, "new-campaign"));
    ASSERT_TRUE(input.Type("Wellington"));
    ASSERT_TRUE(WaitForScreen(program, namedReference, nameBox, "new-campaign-named"));
    ASSERT_TRUE(ClickAt(program, okButton));
    // Only the rank box is compared, which reads the same for any new commander's campaign.
    ASSERT_TRUE(WaitForScreen(program, mapReference, rankBox, "campaign-map"));
    ASSERT_TRUE(input.Key("Escape"));
    ASSERT_TRUE(WaitForScreen(program, campaignQuestionReference, campaignQuestionBox, "exit-campaign-question"));
    ASSERT_TRUE(ClickAt(program, campaignYes));
    ASSERT_TRUE(WaitForScreen(program, menuReference, menuBox, "main-menu-after-campaign"));
    // Leaving at once must not have written a campaign save.
    EXPECT_TRUE(fs::is_empty(folder + "/data/savegames/campaign"));

    // "Exit", "Yes": the program ends with status 0.
    ASSERT_TRUE(ClickAt(program, exitItem));
    ASSERT_TRUE(WaitForScreen(program, questionReference, questionBox, "exit-question"));
    ASSERT_TRUE(ClickAt(program, yes));
    ASSERT_TRUE(program.WaitForExit(WAIT_MS));
    EXPECT_EQ(0, program.GetExitStatus()) << program.GetErrorOutput();
    // The program must have printed nothing on its standard output.
    EXPECT_EQ("", program.GetOutput());
}
