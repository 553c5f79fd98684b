/*
 * Tests the campaign map's letter state and the save step that follows it, using the fixture's
 * Put, Frame, Click and Key helpers on a CampaignView. OpenLetter builds a view for a progress and
 * a story key and runs one frame, and ShownLetter reads the current state back as a Letter. The
 * tests check the letter's layout and that keys do not close it. They check that Ok on a story
 * letter leads through a saved popup to the mission choice, and that the ending goes to the
 * credits. They also check that a failed save is reported and leaves the old file untouched. Saved
 * bytes are compared with the layout that LaidProgress builds.
 */
#include "campaign_map_fixture.h"

#include "audio/audio_sys.h"
#include "campaign_view/campaign_view.h"
#include "campaign_view/states/choose_mission.h"
#include "campaign_view/states/letter.h"
#include "campaign_view/states/save_campaign_progress.h"
#include "files/laid_out.h"
#include "frontend/credits_screen.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/text_width.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/image.h"
#include "rendering/render_sys.h"
#include "support/file_size_limit.h"
#include "support/test_paths.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    // The popup texts expected after a save succeeds or fails, compared line by line through
    // PopupLinesFor.
    const char* const SAVED = "Your campaign progress has been saved.";
    const char* const NOT_SAVED = "ERROR: Your campaign progress could not be saved.";

    // Pairs a story key passed to DoStory with the body text the letter must wrap.
    struct LetterCase
    {
        const char* key;
        const char* text;
    };

    // The story keys that have letters; a key outside this set, such as the one in
    // AStoryKeyWithoutALetterGoesOnToTheSave, shows none.
    const LetterCase LETTERS[] = {
        {"begin_france",
         "Congratulations on winning the eastern front!\n\nOur army is not yet strong enough for a successful assault "
         "on the Central headquarters. We need the assistance of our allies to the west. They have a strong air force "
         "which will help our efforts!\n\nYou must lead the western Allies to victory.\n\nGood luck!"},
        {"begin_uk",
         "Congratulations on winning the western front!\n\nBefore we assault the Central headquarters, we need the "
         "assistance of our allies on the island to the north. They have a strong navy which will be very helpful!"
         "\n\nYou must lead the northern Allies to victory.\n\nGood luck!"},
        {"final_mission",
         "Congratulations! So far, you have been successful on all fronts.\n\nYou now have the Central headquarters "
         "surrounded. You must command a combined assault, and finish this war to end all wars.\n\nThis is the final "
         "mission. Good luck!"},
        {"ending",
         "Congratulations! The war to end all wars is over.\n\nYou have defeated the Central Army and captured their "
         "HQ. Peace has returned to the continent.\n\nYou will be remembered as a truly great Corvellan!"},
    };

    class LettersTest : public CampaignMapTest
    {
    protected:
        // The map showing the letter of that key to the commander.
        CampaignView* OpenLetter(CampaignProgress* progress, const std::string& key)
        {
            // Put hands the view to the fixture, and the Frame after DoStory lays out the chosen
            // state's widgets before the tests read them.
            CampaignView* view = Put(new CampaignView(progress));
            view->DoStory(key);
            Frame();
            return view;
        }

        CampaignViewStates::Letter* ShownLetter() const
        {
            // Null both when no view is shown and when its state is not a Letter, so tests can
            // assert that a letter never appeared or has gone.
            return View() ? dynamic_cast<CampaignViewStates::Letter*>(View()->GetState()) : nullptr;
        }

        void ClickOk(const CampaignViewStates::Letter* letter)
        {
            // Clicks the centre of the Ok button in screen coordinates, so the letter must still
            // be the shown state.
            const Spot spot = CentreOf(letter->GetOkButton());
            Click(spot.x, spot.y);
        }

        // The progress file as the game lays it: its header, then the
        // commander, the missions by name with their stars, no cards, rank
        // and deck slots.
        static std::string LaidProgress(const std::string& name, int first, int second)
        {
            // Only the first two missions' stars vary; the third has none, rank is 0 and there is
            // one deck slot.
            LaidCampaign campaign;
            campaign.mPlayerName = name;
            campaign.mMissions = {{FIRST, first}, {SECOND, second}, {THIRD, 0}};
            campaign.mRank = 0;
            campaign.mDeckSlots = 1;
            return LaidProgressFile(campaign);
        }

        // Names in the campaign save folder.
        std::vector<std::string> SaveFolderEntries() const
        {
            std::vector<std::string> names;
            // Lists only the folder's direct entries; used to prove that a failed save left no
            // extra file beside the old one.
            for (const fs::directory_entry& entry : fs::directory_iterator(PathOf("data/savegames/campaign")))
                names.push_back(entry.path().filename().string());
            return names;
        }
    };
}

TEST_F(LettersTest, EachLetterGreetsTheCommanderAndReadsItsTextOnTheCentredPaper)
{
    // Expected positions are counted in lines of this font's height, so h ties the layout checks
    // to the font.
    const Font* font = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 24);
    const int h = TextHeight(font);
    for (const LetterCase& c : LETTERS)
    {
        SCOPED_TRACE(c.key);
        OpenLetter(ProgressWith(1, 0, "Jean de la Croix"), c.key);
        const CampaignViewStates::Letter* letter = ShownLetter();
        ASSERT_NE(nullptr, letter);
        // The children are cast by their order: 0 is the paper, 1 the greeting and 2 the body,
        // while the Ok button is reached through GetOkButton.
        ASSERT_EQ(4u, letter->GetChildCount());
        const ImageWidget* paper = static_cast<const ImageWidget*>(letter->GetChild(0));
        const TextWidget* greeting = static_cast<const TextWidget*>(letter->GetChild(1));
        const WrappedTextWidget* body = static_cast<const WrappedTextWidget*>(letter->GetChild(2));
        const ClickableTextWidget* ok = letter->GetOkButton();
        ASSERT_NE(nullptr, paper->GetImage());
        const int x = letter->GetX();
        const int y = letter->GetY();
        EXPECT_EQ(paper->GetImage()->GetSizeX(), letter->GetSizeX());
        EXPECT_EQ(paper->GetImage()->GetSizeY(), letter->GetSizeY());
        // The letter is centred on a 1024x768 screen; a 600-wide paper, for example, gives x =
        // (1024 - 600) / 2 = 212.
        EXPECT_EQ((1024 - letter->GetSizeX()) / 2, x);
        EXPECT_EQ((768 - letter->GetSizeY()) / 2, y);
        EXPECT_EQ(x, paper->GetX());

        EXPECT_EQ("Jean de la Croix:", greeting->GetText());
        EXPECT_EQ(x + 16, greeting->GetX());
        // The greeting sits three lines plus 16 px below the paper's top and the body two lines
        // lower, both 16 px in from the left; the body is 32 px narrower than the paper.
        EXPECT_EQ(y + 3 * h + 16, greeting->GetY());
        EXPECT_EQ(x + 16, body->GetX());
        EXPECT_EQ(y + 5 * h + 16, body->GetY());
        EXPECT_EQ(paper->GetSizeX() - 32, body->GetSizeX());
        EXPECT_EQ(LinesFor(body, c.text, paper->GetSizeX() - 32), LinesOf(body));
        EXPECT_EQ("Ok", ok->GetText());
        // The Ok button's right edge is 32 px inside the paper's right edge, and its top is 48 px
        // above the paper's bottom.
        EXPECT_EQ(x + paper->GetSizeX() - ok->GetSizeX() - 32, ok->GetX());
        EXPECT_EQ(y + paper->GetSizeY() - 48, ok->GetY());
        Show(std::string("letter-") + c.key);

        // Keys do not answer it.
        Key(13, 13);
        Key(27);
        Frame();
        // The same Letter object must still be the state after the key presses and a frame.
        EXPECT_EQ(letter, ShownLetter());
        // Quitting and running a frame removes the view, so each case starts with no letter shown.
        View()->Quit();
        Frame();
    }
}

TEST_F(LettersTest, OkSavesTheProgressThenReturnsToTheMissionChoice)
{
    CampaignProgress* progress = ProgressWith(3, 0, "Jean de la Croix");
    OpenLetter(progress, "begin_uk");
    ClickOk(ShownLetter());
    Frame();
    // Ok on a story letter moves to the save state, which saves at once and shows its popup while
    // the state stays disabled.
    EXPECT_NE(nullptr, dynamic_cast<CampaignViewStates::SaveCampaignProgress*>(View()->GetState()));
    EXPECT_EQ(PopupLinesFor(SAVED), PopupLines());
    EXPECT_TRUE(View()->GetState()->IsDisabled());
    EXPECT_EQ(LaidProgress("Jean de la Croix", 3, 0), SavedBytes(*progress));
    Show("saved");

    // Answering the popup leads to the mission choice with the quit and rank groups shown and no
    // briefing open.
    ASSERT_TRUE(AnswerPopup("Ok"));
    Frame();
    ASSERT_NE(nullptr, Choosing());
    EXPECT_EQ(nullptr, Find<PopupWidget>());
    EXPECT_TRUE(Choosing()->GetQuitGroup()->IsVisible());
    EXPECT_TRUE(View()->GetRankGroup()->IsVisible());
    EXPECT_FALSE(Choosing()->IsBriefingShown());
}

TEST_F(LettersTest, TheEndingSavesLetsTheCampaignGoAndShowsTheCreditsWithMenuMusic)
{
    CampaignProgress* progress = ProgressWith(5, 5, "Jean de la Croix");
    // The file is checked through this path after the ending, not through progress.
    const std::string path = PathOf(progress->GetFileName());
    OpenLetter(progress, "ending");
    ClickOk(ShownLetter());
    Frame();
    // After a successful ending save no popup appears, and the credits are the only screen left.
    EXPECT_EQ(1u, CountScreens());
    EXPECT_NE(nullptr, Find<CreditsScreen>());
    EXPECT_EQ(nullptr, Find<PopupWidget>());
    EXPECT_EQ(LaidProgress("Jean de la Croix", 5, 5), TestPaths::ReadWholeFile(path));
    // The map music fades out first, in real time.
    EXPECT_TRUE(WaitUntil(
        [&] {
            Frame();
            // WaitUntil polls for up to 10000 ms, and each poll runs a frame so the music fade can
            // advance.
            return AudioSys::GetSingleton()->GetCurrentMusicName() == "data/music/british.mp3";
        },
        10000));
}

TEST_F(LettersTest, AnEndingThatCannotBeSavedSaysSoBeforeTheCredits)
{
    // Without the save folder the ending's save fails, so the error popup comes before the
    // credits, and the credits appear only after Ok.
    fs::remove_all(PathOf("data/savegames/campaign"));
    OpenLetter(ProgressWith(5, 5), "ending");
    ClickOk(ShownLetter());
    Frame();
    EXPECT_EQ(PopupLinesFor(NOT_SAVED), PopupLines());
    EXPECT_EQ(nullptr, Find<CreditsScreen>());
    Show("ending-not-saved");
    ASSERT_TRUE(AnswerPopup("Ok"));
    Frame();
    EXPECT_EQ(1u, CountScreens());
    EXPECT_NE(nullptr, Find<CreditsScreen>());
    // The failed save does not create the folder again.
    EXPECT_FALSE(fs::exists(PathOf("data/savegames/campaign")));
}

TEST_F(LettersTest, AStoryKeyWithoutALetterGoesOnToTheSave)
{
    CampaignProgress* progress = ProgressWith(2, 0);
    // This key has no letter, so DoStory goes straight to the save state; the saved bytes carry
    // the commander name given by ProgressWith's default.
    OpenLetter(progress, "the_sequel");
    EXPECT_EQ(nullptr, ShownLetter());
    EXPECT_NE(nullptr, dynamic_cast<CampaignViewStates::SaveCampaignProgress*>(View()->GetState()));
    EXPECT_EQ(PopupLinesFor(SAVED), PopupLines());
    EXPECT_EQ(LaidProgress("Ada Byron", 2, 0), SavedBytes(*progress));
}

TEST_F(LettersTest, AFailedSaveIsReportedKeepsTheOldFileAndTheCampaignGoesOn)
{
    // Two ways to fail: the folder is removed before saving, or it is kept while writes are capped
    // at 16 bytes by FileSizeLimit.
    struct FailureCase
    {
        const char* label;
        bool folderMissing;
    };
    for (const FailureCase& c : {FailureCase{"folder-missing", true}, FailureCase{"disk-full", false}})
    {
        SCOPED_TRACE(c.label);
        fs::create_directories(PathOf("data/savegames/campaign"));
        CampaignProgress* progress = ProgressWith(2, 0);
        const std::string path = PathOf(progress->GetFileName());
        // A good save first, so before holds the bytes that the failed save must leave in place.
        ASSERT_TRUE(Game::SaveGameCampaignProgressOnly(progress));
        const std::string before = TestPaths::ReadWholeFile(path);
        // The stars change only in memory, so a save that succeeded would change the file.
        progress->GetMissionProgress(FIRST)->SetStars(4);
        if (c.folderMissing)
            fs::remove_all(PathOf("data/savegames/campaign"));

        CampaignView* view = Put(new CampaignView(progress));
        view->SaveCampaignProgress();
        {
            // The limit lives only in this block, so only the frame that saves runs under it, and
            // answering the popup runs without it.
            std::unique_ptr<FileSizeLimit> limit;
            if (!c.folderMissing)
                limit.reset(new FileSizeLimit(16));
            // Without an applied limit the disk-full case would just save normally.
            ASSERT_TRUE(!limit || limit->IsApplied());
            Frame();
        }
        EXPECT_EQ(PopupLinesFor(NOT_SAVED), PopupLines());
        if (!c.folderMissing)
        {
            EXPECT_EQ(before, TestPaths::ReadWholeFile(path));
            // The save folder still holds only the one file, with no partial file beside it.
            EXPECT_EQ(std::vector<std::string>{fs::path(path).filename().string()}, SaveFolderEntries());
        }
        Show(std::string("not-saved-") + c.label);
        ASSERT_TRUE(AnswerPopup("Ok"));
        Frame();
        ASSERT_NE(nullptr, Choosing());
        // The failed save keeps the stars set in memory, and the campaign goes on to the mission
        // choice.
        EXPECT_EQ(4, progress->GetMissionProgress(FIRST)->GetStars());
        view->Quit();
        Frame();
    }
}
