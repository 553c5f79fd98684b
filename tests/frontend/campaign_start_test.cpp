#include "frontend_fixture.h"

#include "campaign_view/campaign_view.h"
#include "frontend/campaign_menu_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/start_new_campaign_screen.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/mission_info.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "menu_scene/menu_scene.h"
#include "rendering/font.h"
#include "rendering/gl_errors.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
    class CampaignStartTest : public FrontendTest
    {
    protected:
        StartNewCampaignScreen* OpenLetter()
        {
            return Put(new StartNewCampaignScreen());
        }

        void ClickOk(const StartNewCampaignScreen* letter)
        {
            const Spot spot = CentreOf(letter->GetOkButton());
            Click(spot.x, spot.y);
        }

        // The colon stands right after the name in the field's face.
        void ExpectColonAfterName(const StartNewCampaignScreen* letter)
        {
            const EditableTextWidget* field = letter->GetNameField();
            EXPECT_EQ(field->GetX() + field->GetFont()->GetTextWidth(field->GetText()), letter->GetColon()->GetX())
                << '"' << field->GetText() << '"';
            EXPECT_EQ(field->GetY(), letter->GetColon()->GetY());
        }

        bool NothingSaved() const
        {
            return std::filesystem::is_empty(PathOf("data/savegames/campaign"));
        }
    };

    struct NameCase
    {
        const char* typed;
        bool unlocksAll;
    };
}

TEST_F(CampaignStartTest, CampaignMenuLeadsToTheLetterOrBack)
{
    MainMenuScreen* main = Put(new MainMenuScreen());
    // The main menu leads into the campaign, second of its items.
    const ClickableTextWidget* campaign = main->GetMenu()->GetItemWidget(MainMenuScreen::CAMPAIGN_ID);
    ASSERT_NE(nullptr, campaign);
    EXPECT_EQ("Campaign", campaign->GetText());
    EXPECT_EQ(main->GetMenu()->GetItemWidget(MainMenuScreen::TUTORIAL_ID)->GetY() +
                  main->GetMenu()->GetItemWidget(MainMenuScreen::TUTORIAL_ID)->GetSizeY(),
              campaign->GetY());
    Spot spot = CentreOf(campaign);
    Click(spot.x, spot.y);
    Frame();

    CampaignMenuScreen* menu = Find<CampaignMenuScreen>();
    ASSERT_NE(nullptr, menu);
    const TextMenuWidget* items = menu->GetMenu();
    ASSERT_NE(nullptr, items->GetItemWidget(CampaignMenuScreen::NEW_CAMPAIGN_ID));
    ASSERT_NE(nullptr, items->GetItemWidget(CampaignMenuScreen::LOAD_CAMPAIGN_ID));
    ASSERT_NE(nullptr, items->GetItemWidget(CampaignMenuScreen::BACK_ID));
    EXPECT_EQ("New Campaign", items->GetItemWidget(CampaignMenuScreen::NEW_CAMPAIGN_ID)->GetText());
    EXPECT_EQ("Load Campaign", items->GetItemWidget(CampaignMenuScreen::LOAD_CAMPAIGN_ID)->GetText());
    EXPECT_EQ("Back", items->GetItemWidget(CampaignMenuScreen::BACK_ID)->GetText());
    EXPECT_EQ((1024 - items->GetSizeX()) / 2, items->GetX());
    EXPECT_EQ((768 - items->GetSizeY()) / 2, items->GetY());
    // Over the front-end backdrop, which the main menu started.
    ASSERT_NE(nullptr, Gui::GetSingleton()->GetMenuScene());
    Show("campaign-menu");

    // Escape does nothing here.
    Key(SDLK_ESCAPE, 27);
    Frame();
    EXPECT_EQ(menu, Find<CampaignMenuScreen>());

    spot = CentreOf(items->GetItemWidget(CampaignMenuScreen::BACK_ID));
    Click(spot.x, spot.y);
    Frame();
    EXPECT_EQ(nullptr, Find<CampaignMenuScreen>());
    EXPECT_NE(nullptr, Find<MainMenuScreen>());

    Screens()->RemoveAllChildren();
    Screens()->AddChild(new CampaignMenuScreen());
    Frame();
    spot = CentreOf(Find<CampaignMenuScreen>()->GetMenu()->GetItemWidget(CampaignMenuScreen::NEW_CAMPAIGN_ID));
    Click(spot.x, spot.y);
    Frame();
    EXPECT_EQ(nullptr, Find<CampaignMenuScreen>());
    EXPECT_NE(nullptr, Find<StartNewCampaignScreen>());
}

TEST_F(CampaignStartTest, TheFirstKeyReplacesThePromptAndTheColonFollowsTheName)
{
    StartNewCampaignScreen* letter = OpenLetter();
    const EditableTextWidget* field = letter->GetNameField();
    EXPECT_EQ("<Enter Name>", field->GetText());
    EXPECT_TRUE(field->IsFocused());
    ExpectColonAfterName(letter);
    Show("new-campaign");

    Type("M");
    Frame();
    EXPECT_EQ("M", field->GetText());
    ExpectColonAfterName(letter);
    Type("arguerite");
    Frame();
    EXPECT_EQ("Marguerite", field->GetText());
    ExpectColonAfterName(letter);
    for (int i = 0; i < 4; ++i)
        Key(SDLK_BACKSPACE, 8);
    Frame();
    EXPECT_EQ("Margue", field->GetText());
    ExpectColonAfterName(letter);

    // A click elsewhere on the letter keeps the focus; Enter does nothing.
    Click(letter->GetX() + 40, letter->GetY() + letter->GetSizeY() / 2);
    Key(SDLK_RETURN, '\r');
    Frame();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(letter, Find<StartNewCampaignScreen>());
    EXPECT_EQ(nullptr, Find<CampaignView>());
    Show("new-campaign-typed");

    // Escape goes back to the campaign menu having made nothing.
    Key(SDLK_ESCAPE, 27);
    Frame();
    EXPECT_EQ(nullptr, Find<StartNewCampaignScreen>());
    EXPECT_NE(nullptr, Find<CampaignMenuScreen>());
    EXPECT_EQ(nullptr, Find<CampaignView>());
    EXPECT_TRUE(NothingSaved());
}

TEST_F(CampaignStartTest, NoNameAsksForOneAndKeepsTheText)
{
    // The untouched prompt, and an emptied field.
    for (bool emptied : {false, true})
    {
        StartNewCampaignScreen* letter = OpenLetter();
        if (emptied)
            Key(SDLK_BACKSPACE, 8);
        const std::string text = letter->GetNameField()->GetText();
        EXPECT_EQ(emptied ? "" : "<Enter Name>", text);
        ClickOk(letter);
        Frame();
        EXPECT_EQ("Please enter your name.", PopupText());
        EXPECT_TRUE(letter->IsDisabled());
        if (!emptied)
            Show("new-campaign-no-name");
        ASSERT_TRUE(AnswerPopup("Ok"));
        Frame();
        EXPECT_EQ(nullptr, Find<PopupWidget>());
        EXPECT_FALSE(letter->IsDisabled());
        EXPECT_EQ(text, letter->GetNameField()->GetText());
        EXPECT_EQ(letter, Find<StartNewCampaignScreen>());
        EXPECT_EQ(nullptr, Find<CampaignView>());
        Screens()->RemoveAllChildren();
        Frame();
    }
    EXPECT_TRUE(NothingSaved());
}

TEST_F(CampaignStartTest, ANameStartsTheCampaignWithPoisonGasOnTheMissionChoice)
{
    const NameCase cases[] = {
        {"Ada", false}, {"   ", false}, {"Vastrim", true}, {"vastrim", false}, {"VASTRIM", false}, {"Vastrin", false},
    };
    for (const NameCase& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
        StartNewCampaignScreen* letter = OpenLetter();
        Type(c.typed);
        ClickOk(letter);

        // Handed over: the letter is gone, the campaign map holds the new
        // progress and is asked for the mission choice.
        CampaignView* view = Find<CampaignView>();
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(nullptr, Find<StartNewCampaignScreen>());
        EXPECT_TRUE(view->IsMissionChoiceAsked());
        EXPECT_EQ(nullptr, Gui::GetSingleton()->GetMenuScene());
        CampaignProgress* progress = view->GetCampaignProgress();
        ASSERT_NE(nullptr, progress);
        EXPECT_EQ(c.typed, progress->GetPlayerName());
        ASSERT_EQ(1, progress->GetCardCount());
        EXPECT_EQ("Poison Gas", progress->GetCard(0)->GetName());
        EXPECT_FALSE(progress->IsCardInDeck(0));
        EXPECT_EQ("data/savegames/campaign/game-0.sav", progress->GetFileName());
        EXPECT_TRUE(NothingSaved());

        // The unlock word, exactly, opens every mission with one star.
        EXPECT_EQ(c.unlocksAll ? 3 : 1, progress->GetUnlockedMissionCount());
        for (int i = 0; i < progress->GetMissionCount(); ++i)
        {
            const std::string name = progress->GetMissionInfo(i)->GetName();
            EXPECT_EQ(c.unlocksAll ? 1 : 0, progress->GetMissionProgress(name)->GetStars()) << name;
        }

        // The map shows the mission choice; quitting it frees the progress
        // unsaved and returns to the main menu.
        Frame();
        EXPECT_EQ(view, Find<CampaignView>());
        EXPECT_TRUE(view->IsMissionChoiceAsked());
        view->Quit();
        Frame();
        EXPECT_EQ(nullptr, Find<CampaignView>());
        EXPECT_NE(nullptr, Find<MainMenuScreen>());
        EXPECT_TRUE(NothingSaved());
        Screens()->RemoveAllChildren();
        Frame();
    }
}

namespace
{
    // The letter on services started anew before the test and after it, so
    // that the test refuses the paper as it first loads and no test after
    // it meets the refused paper.
    class LetterPaperRefusedTest : public CampaignStartTest
    {
    protected:
        void SetUp() override
        {
            CampaignStartTest::SetUp();
            RestartServices();
        }

        void TearDown() override
        {
            RestartServices();
            CampaignStartTest::TearDown();
        }
    };

    const WrappedTextWidget* FindWrappedText(const GroupWidget* group)
    {
        for (unsigned i = 0; i < group->GetChildCount(); ++i)
        {
            if (const WrappedTextWidget* text = dynamic_cast<const WrappedTextWidget*>(group->GetChild(i)))
                return text;
        }
        return nullptr;
    }
}

// The driver may refuse the paper's texture (out of video memory): the
// letter keeps the paper's size, undrawn, so its text wraps as on the paper
// and stays on the screen, Ok stays at the bottom right, and a name and a
// click on Ok start the campaign.
TEST_F(LetterPaperRefusedTest, TheLetterKeepsThePapersLayoutAndOkStartsTheCampaign)
{
    const char* const PAPER = "data/gui/new_campaign_letter.png";
    GLErrors::ForgetReportsForTest();
    testing::internal::CaptureStderr();
    GLErrors::RefuseForTest("picture upload");
    RenderSys::GetSingleton()->GetImageManager()->GetImage(PAPER);
    GLErrors::RefuseForTest(nullptr);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, GLErrors::CountErrorsForTest("picture upload")) << reported;

    Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
    StartNewCampaignScreen* letter = OpenLetter();
    Show("new-campaign-paper-refused");
    const Picture paper = Picture::LoadPng(PAPER);
    const int screenX = RenderSys::GetSingleton()->GetScreenSizeX();
    const int screenY = RenderSys::GetSingleton()->GetScreenSizeY();
    EXPECT_EQ(paper.GetWidth(), letter->GetSizeX());
    EXPECT_EQ(paper.GetHeight(), letter->GetSizeY());
    EXPECT_EQ((screenX - paper.GetWidth()) / 2, letter->GetX());
    EXPECT_EQ((screenY - paper.GetHeight()) / 2, letter->GetY());

    // The text wraps for the paper's width less its margins and lies on it.
    const WrappedTextWidget* text = FindWrappedText(letter);
    ASSERT_NE(nullptr, text);
    std::vector<std::string> expected;
    WrappedTextWidget::BreakIntoLines(paper.GetWidth() - 32, StartNewCampaignScreen::LETTER_TEXT,
                                      text->GetFont(), expected);
    std::vector<std::string> shown;
    for (unsigned i = 0; i < text->GetChildCount(); ++i)
        shown.push_back(static_cast<const TextWidget*>(text->GetChild(i))->GetText());
    EXPECT_EQ(expected, shown);
    EXPECT_GE(text->GetX(), letter->GetX());
    EXPECT_LE(text->GetX() + text->GetSizeX(), letter->GetX() + letter->GetSizeX());
    EXPECT_LE(text->GetY() + text->GetSizeY(), letter->GetY() + letter->GetSizeY());
    EXPECT_LE(letter->GetY() + letter->GetSizeY(), screenY);

    // Ok 32 pixels in from the paper's right edge, 48 up from its bottom.
    const ClickableTextWidget* ok = letter->GetOkButton();
    EXPECT_EQ(letter->GetX() + paper.GetWidth() - 32, ok->GetX() + ok->GetSizeX());
    EXPECT_EQ(letter->GetY() + paper.GetHeight() - 48, ok->GetY());

    ASSERT_TRUE(InProcessDisplay::GetInput().Type("Ada"));
    ASSERT_TRUE(RunFramesUntil([&] { return letter->GetNameField()->GetText() == "Ada"; }))
        << letter->GetNameField()->GetText();
    ClickForReal(CentreOf(ok));
    CampaignView* view = Find<CampaignView>();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(nullptr, Find<StartNewCampaignScreen>());
    ASSERT_NE(nullptr, view->GetCampaignProgress());
    EXPECT_EQ("Ada", view->GetCampaignProgress()->GetPlayerName());
    // Quitting frees the progress the map holds.
    view->Quit();
    Frame();
}
