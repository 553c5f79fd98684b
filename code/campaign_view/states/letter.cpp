/*
 * Shows a story letter on a sheet of paper, centred on the screen, addressed to the player by name
 * and answered with a mouse-only "Ok" in its bottom right. The text comes from a fixed table
 * looked up by story key, and the constructor requires a key the table holds. Ok calls Exit. For
 * any key but the ending, the campaign view takes over with its save. For the ending, the progress
 * is saved here and let go, and the credits follow, either at once or after a popup that tells of
 * a failed save.
 */
#include "campaign_view/states/letter.h"

#include "audio/audio_sys.h"
#include "campaign_view/campaign_view.h"
#include "campaign_view/states/save_campaign_progress.h"
#include "frontend/credits_screen.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/text_width.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"

#include <vector>

namespace CampaignViewStates
{
    const char* const Letter::ENDING_KEY = "ending";

    namespace
    {
        // Gap in pixels between the paper's edge and the text; it is also taken twice off the
        // paper's width to give the letter's wrap width.
        const int MARGIN = 16;

        struct StoryLetter
        {
            const char* key;
            const char* text;
        };

        // The last word of the ending is the title of the highest rank.
        const StoryLetter STORY_LETTERS[] = {
            {"begin_france",
             "Congratulations on winning the eastern front!\n\nOur army is not yet strong enough for a successful "
             "assault on the Central headquarters. We need the assistance of our allies to the west. They have a "
             "strong air force which will help our efforts!\n\nYou must lead the western Allies to victory.\n\n"
             "Good luck!"},
            {"begin_uk",
             "Congratulations on winning the western front!\n\nBefore we assault the Central headquarters, we need "
             "the assistance of our allies on the island to the north. They have a strong navy which will be very "
             "helpful!\n\nYou must lead the northern Allies to victory.\n\nGood luck!"},
            {"final_mission",
             "Congratulations! So far, you have been successful on all fronts.\n\nYou now have the Central "
             "headquarters surrounded. You must command a combined assault, and finish this war to end all wars."
             "\n\nThis is the final mission. Good luck!"},
            {"ending",
             "Congratulations! The war to end all wars is over.\n\nYou have defeated the Central Army and captured "
             "their HQ. Peace has returned to the continent.\n\nYou will be remembered as a truly great Corvellan!"},
        };
    }

    // A linear scan of the table in which the first entry whose key equals the given one wins; a
    // key not in the table gives null.
    const char* Letter::FindText(const std::string& key)
    {
        for (const StoryLetter& letter : STORY_LETTERS)
        {
            if (key == letter.key)
                return letter.text;
        }
        return nullptr;
    }

    Letter::Letter(CampaignView* campaignView, const std::string& key)
        : CampaignViewState(campaignView), mOkButton(nullptr), mKey(key)
    {
        const char* text = FindText(key);
        ASSERT(text);

        RenderSys* renderSys = RenderSys::GetSingleton();
        const Font* font = renderSys->GetFontManager()->GetFont("typewriter", 24);
        const int lineHeight = TextHeight(font);
        const Colour black(0.0f, 0.0f, 0.0f, 1.0f);

        ImageWidget* paper = new ImageWidget(
            0, 0, renderSys->GetImageManager()->GetImage("data/gui/new_campaign_letter.png"), 1.0f, 1.0f, 1.0f, 1.0f);
        AddChild(paper, ADD_AT_END);
        // The name sits three lines below the top and the text five lines below it, which leaves
        // one blank line between them: with a 28-pixel line height, the name starts at 100 and the
        // text at 156.
        AddChild(new TextWidget(MARGIN, 3 * lineHeight + MARGIN,
                                campaignView->GetCampaignProgress()->GetPlayerName() + ":", font, black),
                 ADD_AT_END);
        AddChild(new WrappedTextWidget(MARGIN, 5 * lineHeight + MARGIN, paper->GetSizeX() - 2 * MARGIN, text, font,
                                       black),
                 ADD_AT_END);

        // Answered with the mouse only.
        mOkButton = new ClickableTextWidget(0, 0, "Ok", font);
        mOkButton->SetNormalColour(0.0f, 0.0f, 0.0f);
        mOkButton->SetMouseOverColour(0.3f, 0.3f, 0.3f);
        mOkButton->SetListener(this);
        // The button is measured by its own width, so its right edge ends 32 pixels in from the
        // paper's right edge, and its top is 48 above the paper's bottom.
        mOkButton->SetX(paper->GetSizeX() - mOkButton->GetSizeX() - 32);
        mOkButton->SetY(paper->GetSizeY() - 48);
        AddChild(mOkButton, ADD_AT_END);

        // Sizes the state around its children, so the centring below uses the paper's size: a
        // 600-pixel-wide letter on a 1024-pixel screen is placed at x = 212.
        SnapToChildren();
        SetX((renderSys->GetScreenSizeX() - GetSizeX()) / 2);
        SetY((renderSys->GetScreenSizeY() - GetSizeY()) / 2);
    }

    void Letter::ButtonWidget_Activated(ButtonWidget* button)
    {
        if (button == mOkButton)
            Exit();
    }

    void Letter::Exit()
    {
        CampaignView* campaignView = GetCampaignView();
        // Every other story key leaves the campaign going, and the campaign view's own save step
        // takes over.
        if (mKey != ENDING_KEY)
        {
            campaignView->SaveCampaignProgress();
            return;
        }

        // The campaign is over: it is saved one last time and let go. A save
        // that failed is told before the credits, as the saving state tells
        // it.
        const bool saved = Game::SaveGameCampaignProgressOnly(campaignView->GetCampaignProgress());
        // The progress is let go whether or not the save worked, so nothing after this may read it
        // through the view.
        campaignView->DeleteCampaignProgress();
        if (saved)
        {
            ShowCredits();
            return;
        }
        // The letter takes no more input while the popup waits; the answer arrives in
        // PopupWidget_ItemActivated below.
        SetDisabled(true);
        const std::vector<PopupWidget::Item> items = {PopupWidget::Item("Ok", 0, 0)};
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(
            new PopupWidget(SaveCampaignProgress::FAILURE_TEXT, items, this), ADD_AT_END);
    }

    void Letter::PopupWidget_ItemActivated(PopupWidget*, int)
    {
        // The popup offers only Ok, so any answer leads on to the credits, and the popup goes
        // along with the rest of the top-level group.
        ShowCredits();
    }

    void Letter::ShowCredits()
    {
        GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
        // Removes every screen and popup in the top-level group before the credits screen is added
        // as its only child.
        screens->RemoveAllChildren();
        screens->AddChild(new CreditsScreen(), ADD_AT_END);
        AudioSys::GetSingleton()->PlayMusic("data/music/british.mp3", true);
    }
}
