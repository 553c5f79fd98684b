/*
 * Shows the war letter centred on the display: a title, the name field with a colon after it, the
 * wrapped letter body and an "Ok" button, all laid out from the font's line height. Update keeps
 * the colon right after the typed name. "Ok" runs Done, which either raises a popup asking for a
 * name, disabling this screen until PopupWidget_ItemActivated closes the popup, or takes this
 * screen off the GUI, makes the campaign progress and adds the campaign view. Escape in the field
 * replaces the screen with the campaign menu.
 */
#include "frontend/start_new_campaign_screen.h"

#include <vector>

#include "campaign_view/campaign_view.h"
#include "frontend/campaign_menu_screen.h"
#include "frontend/screen_destination.h"
#include "game/campaign_progress.h"
#include "game/card_factory.h"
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

const char* const StartNewCampaignScreen::NAME_PROMPT = "<Enter Name>";
const char* const StartNewCampaignScreen::UNLOCK_WORD = "Vastrim";
const char* const StartNewCampaignScreen::STARTING_CARD = "Poison Gas";
const char* const StartNewCampaignScreen::LETTER_TEXT =
    "The Central Army has invaded its 3 surrounding nations. These nations have formed the Allied Forces, and we need "
    "you to command them to victory!\n\nYou must push the enemy out of our territory, then fight your way to their "
    "headquarters at the heart of the continent.\n\nGood luck!";

namespace
{
    const int MARGIN = 16;
    const int NAME_FIELD_WIDTH = 180;
}

StartNewCampaignScreen::StartNewCampaignScreen()
    : GroupWidget(0, 0), mNameField(nullptr), mColon(nullptr), mOkButton(nullptr)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    const Font* font = renderSys->GetFontManager()->GetFont("typewriter", 24);
    const int lineHeight = TextHeight(font);
    const Colour black(0.0f, 0.0f, 0.0f, 1.0f);

    ImageWidget* letter = new ImageWidget(0, 0, renderSys->GetImageManager()->GetImage(
                                                    "data/gui/new_campaign_letter.png"),
                                          1.0f, 1.0f, 1.0f, 1.0f);
    AddChild(letter, ADD_AT_END);

    // Rows sit at steps of the line height below MARGIN: with a line height of 30, the title is at
    // y 31, the name at 106 and the body at 166.
    AddChild(new TextWidget(MARGIN, lineHeight / 2 + MARGIN, "URGENT: War Declared", font, black), ADD_AT_END);

    // Focused from the start with the prompt selected, so the first key
    // typed replaces it; clicks elsewhere on the letter keep the focus.
    mNameField = new EditableTextWidget(MARGIN, 3 * lineHeight + MARGIN, NAME_FIELD_WIDTH, NAME_PROMPT, true, font,
                                        black);
    mNameField->SetCursorColor(0.0f, 0.0f, 0.0f);
    mNameField->SetListener(this);
    mNameField->SetKeepFocus(true);
    AddChild(mNameField, ADD_AT_END);

    // Placed at the field's right edge for now; Update moves it to the end of the text on the
    // first frame.
    mColon = new TextWidget(mNameField->GetX() + mNameField->GetSizeX(), mNameField->GetY(), ":", font, black);
    AddChild(mColon, ADD_AT_END);

    AddChild(new WrappedTextWidget(MARGIN, 5 * lineHeight + MARGIN, letter->GetSizeX() - 2 * MARGIN, LETTER_TEXT,
                                   font, black),
             ADD_AT_END);

    mOkButton = new ClickableTextWidget(0, 0, "Ok", font);
    mOkButton->SetNormalColour(0.0f, 0.0f, 0.0f);
    mOkButton->SetMouseOverColour(0.3f, 0.3f, 0.3f);
    mOkButton->SetListener(this);
    // Positioned only after creation, since the offsets need the button's own width: 32 pixels
    // from the letter's right edge and 48 from its bottom.
    mOkButton->SetX(letter->GetSizeX() - mOkButton->GetSizeX() - 32);
    mOkButton->SetY(letter->GetSizeY() - 48);
    AddChild(mOkButton, ADD_AT_END);

    // The group's size must come from its children before the centring below reads it; a 600-wide
    // letter on a 1024-wide screen sits at x 212.
    SnapToChildren();
    SetX((renderSys->GetScreenSizeX() - GetSizeX()) / 2);
    SetY((renderSys->GetScreenSizeY() - GetSizeY()) / 2);
}

void StartNewCampaignScreen::Update(float dt)
{
    GroupWidget::Update(dt);
    // The colon follows the end of the name as it is typed.
    mColon->SetX(mNameField->GetX() + TextWidth(mNameField->GetFont(), mNameField->GetText()));
    mColon->SetY(mNameField->GetY());
}

void StartNewCampaignScreen::EditableTextWidget_EnterPressed(EditableTextWidget*)
{
    // Only "Ok" confirms the name.
}

void StartNewCampaignScreen::EditableTextWidget_EscapePressed(EditableTextWidget*)
{
    Back();
}

void StartNewCampaignScreen::ButtonWidget_Activated(ButtonWidget* button)
{
    if (button == mOkButton)
        Done();
}

void StartNewCampaignScreen::PopupWidget_ItemActivated(PopupWidget* popup, int)
{
    // Whichever item is chosen, the popup that ShowEnterNamePopup added is taken off the top-level
    // group and this screen is enabled again.
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(popup, true);
    SetDisabled(false);
}

void StartNewCampaignScreen::Back()
{
    ReplaceScreen(this, new CampaignMenuScreen());
}

void StartNewCampaignScreen::ShowEnterNamePopup()
{
    const std::vector<PopupWidget::Item> answers = {PopupWidget::Item("Ok", 0, 0)};
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(
        new PopupWidget("Please enter your name.", answers, this), ADD_AT_END);
    SetDisabled(true);
}

void StartNewCampaignScreen::Done()
{
    // Copied, because the name is still used after this screen is taken off the GUI below.
    const std::string name = mNameField->GetText();
    // Both an empty field and the untouched prompt count as no name; the screen stays and nothing
    // is created.
    if (name.empty() || name == NAME_PROMPT)
    {
        ShowEnterNamePopup();
        return;
    }

    Gui* gui = Gui::GetSingleton();
    GroupWidget* screens = gui->GetTopLevelGroupWidget();
    screens->RemoveChild(this, true);

    // Nothing is written yet: the campaign map saves the progress.
    CampaignProgress* progress = CampaignProgress::StartNew(name);
    progress->AddCard(CardFactory::GetSingleton()->CreateCard(STARTING_CARD));
    // An exact, case-sensitive match; UnlockAll gives every mission one star after the starting
    // card has been added.
    if (name == UNLOCK_WORD)
        progress->UnlockAll();

    gui->HideMenuScene();
    CampaignView* view = new CampaignView(progress);
    // The mission choice is opened before the view joins the top-level group, and after the menu
    // scene has been hidden.
    view->ChooseMission();
    screens->AddChild(view, ADD_AT_END);
}
