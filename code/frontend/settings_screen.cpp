/*
 * Builds a framed panel of three slider rows and a row of difficulty buttons, each centred on a
 * fixed line, then fits the frame around them and centres the panel. Each change is written
 * straight into the GameSettings singleton, picked by which widget sent it. Closing runs Done:
 * with a listener it only tells the listener; without one it saves and returns to the main menu,
 * first showing a popup if saving fails.
 */
#include "frontend/settings_screen.h"

#include <SDL_keysym.h>
#include <vector>

#include "frontend/main_menu_screen.h"
#include "frontend/screen_destination.h"
#include "frontend/settings_screen_listener.h"
#include "game/game_settings.h"
#include "gui/gui.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/horizontal_slider_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

namespace
{
    // The rows are centred on these lines, before the screen is centred.
    const int MUSIC_LINE = 0;
    const int SOUND_LINE = 50;
    const int SPEED_LINE = 100;
    const int DIFFICULTY_LINE = 150;
    // The controls start here, right of the labels.
    const int CONTROL_X = 200;
    const int SLIDER_WIDTH = 150;
    const int DIFFICULTY_BUTTON_GAP = 16;

    struct DifficultyButton
    {
        const char* text;
        GameSettings::Difficulty value;
    };

    // The order here is the order left to right on screen; each value is what the button group
    // reports and what ButtonGroupWidget_ValueChanged casts back.
    const DifficultyButton DIFFICULTY_BUTTONS[] = {
        {"Easy", GameSettings::DIFFICULTY_EASY},
        {"Normal", GameSettings::DIFFICULTY_NORMAL},
        {"Hard", GameSettings::DIFFICULTY_HARD},
        {"Insane", GameSettings::DIFFICULTY_INSANE},
    };

    const char* const SAVE_FAILED_TEXT = "The settings could not be saved.";
}

SettingsScreen::SettingsScreen()
    : GroupWidget(0, 0), mFrame(nullptr), mMusicLabel(nullptr), mMusicSlider(nullptr), mSoundLabel(nullptr),
      mSoundSlider(nullptr), mSpeedLabel(nullptr), mSpeedSlider(nullptr), mDifficultyLabel(nullptr),
      mDifficultyGroup(nullptr), mCloseButton(nullptr), mListener(nullptr)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    FontManager* fonts = renderSys->GetFontManager();
    const GameSettings* settings = GameSettings::GetSingleton();

    // Made with zero size; its real size comes from Frame below, once the controls exist.
    mFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    AddChild(mFrame, ADD_AT_END);

    mMusicSlider = AddSliderRow(MUSIC_LINE, "Music Volume", GameSettings::MAX_VOLUME, settings->GetMusicVolume(),
                                &mMusicLabel);
    mSoundSlider =
        AddSliderRow(SOUND_LINE, "SFX Volume", GameSettings::MAX_VOLUME, settings->GetSfxVolume(), &mSoundLabel);
    mSpeedSlider = AddSliderRow(SPEED_LINE, "Game Speed", GameSettings::MAX_GAME_SPEED, settings->GetGameSpeed(),
                                &mSpeedLabel);

    const Font* labelFont = fonts->GetFont("typewriter", 24);
    mDifficultyLabel = new TextWidget(0, 0, "Difficulty", labelFont);
    mDifficultyLabel->SetY(DIFFICULTY_LINE - mDifficultyLabel->GetSizeY() / 2);
    AddChild(mDifficultyLabel, ADD_AT_END);

    mDifficultyGroup = new ButtonGroupWidget(0, mDifficultyLabel->GetY());
    const Font* buttonFont = fonts->GetFont("typewriter", 20);
    int x = CONTROL_X;
    for (const DifficultyButton& entry : DIFFICULTY_BUTTONS)
    {
        ClickableTextWidget* button = new ClickableTextWidget(x, 0, entry.text, buttonFont);
        button->SetY(DIFFICULTY_LINE - button->GetSizeY() / 2);
        mDifficultyGroup->AddButton(button, entry.value);
        // Each button starts where the last one ended plus the gap: a first button 60 wide at 200
        // puts the second at 276.
        x += button->GetSizeX() + DIFFICULTY_BUTTON_GAP;
    }
    mDifficultyGroup->SetListener(this);
    AddChild(mDifficultyGroup, ADD_AT_END);
    mDifficultyGroup->SetValue(settings->GetDifficulty());

    // The frame has no size yet, so the first fit holds only the controls.
    SnapToChildren();
    mFrame->Frame(this, 30, 30);
    // The second fit takes in the framed size, so the centring below uses the frame's extent.
    SnapToChildren();
    // Centred on screen: a 600 wide panel on an 800 wide screen gets x 100.
    SetX((renderSys->GetScreenSizeX() - GetSizeX()) / 2);
    SetY((renderSys->GetScreenSizeY() - GetSizeY()) / 2);

    mCloseButton = new ImageButtonWidget(0, 0, renderSys->GetImageManager()->GetImage("data/gui/close.png"));
    mCloseButton->SetTooltip("Close");
    mCloseButton->SetListener(this);
    mCloseButton->SetKeyboardShortcut(SDLK_ESCAPE, false, false, false);
    // Placed last, against the frame's top right corner 16 pixels in, after the panel has been
    // fitted and centred.
    mCloseButton->SetX(mFrame->GetX() + mFrame->GetSizeX() - mCloseButton->GetSizeX() - 16);
    mCloseButton->SetY(mFrame->GetY() + 16);
    AddChild(mCloseButton, ADD_AT_END);
}

HorizontalSliderWidget* SettingsScreen::AddSliderRow(int line, const char* label, int maxValue, int value,
                                                     TextWidget** labelWidget)
{
    TextWidget* text = new TextWidget(0, 0, label, RenderSys::GetSingleton()->GetFontManager()->GetFont(
                                                       "typewriter", 24));
    text->SetY(line - text->GetSizeY() / 2);
    AddChild(text, ADD_AT_END);
    *labelWidget = text;

    HorizontalSliderWidget* slider =
        HorizontalSliderWidget::Create(0, 0, SLIDER_WIDTH, maxValue, "data/gui/sliders/default");
    slider->SetListener(this);
    // A slider's y is the line its bar is centred on.
    slider->SetX(CONTROL_X);
    slider->SetY(line);
    AddChild(slider, ADD_AT_END);
    slider->SetValue(value);
    return slider;
}

void SettingsScreen::SetListener(SettingsScreenListener* listener)
{
    mListener = listener;
}

void SettingsScreen::HorizontalSliderWidget_ValueChanged(HorizontalSliderWidget* slider, int value)
{
    GameSettings* settings = GameSettings::GetSingleton();
    // Sliders are told apart by pointer; a slider that is none of the three changes nothing.
    if (slider == mMusicSlider)
        settings->SetMusicVolume(value);
    else if (slider == mSoundSlider)
        settings->SetSfxVolume(value);
    else if (slider == mSpeedSlider)
        settings->SetGameSpeed(value);
}

void SettingsScreen::ButtonGroupWidget_ValueChanged(ButtonGroupWidget* group, int value)
{
    // The value is one of the GameSettings values given to AddButton, so the cast gets back a real
    // difficulty.
    if (group == mDifficultyGroup)
        GameSettings::GetSingleton()->SetDifficulty(static_cast<GameSettings::Difficulty>(value));
}

void SettingsScreen::ButtonWidget_Activated(ButtonWidget* button)
{
    if (button == mCloseButton)
        Done();
}

void SettingsScreen::Done()
{
    // A host with a listener saves and removes the screen itself, so nothing is saved or replaced
    // here.
    if (mListener != nullptr)
    {
        mListener->SettingsScreenListener_Done();
        return;
    }
    if (GameSettings::GetSingleton()->Save())
    {
        ReturnToMainMenu();
        return;
    }
    // The new values stay in effect for this run; the player is told that
    // they will be gone next time rather than finding out then.
    const std::vector<PopupWidget::Item> answers = {PopupWidget::Item("Ok", 0, 0)};
    // The popup goes on the top-level group, outside this screen, which is disabled so its
    // controls take no input meanwhile.
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new PopupWidget(SAVE_FAILED_TEXT, answers, this),
                                                            ADD_AT_END);
    SetDisabled(true);
}

// The popup's only answer is Ok, so the id is not looked at; no second save is tried.
void SettingsScreen::PopupWidget_ItemActivated(PopupWidget* popup, int)
{
    // The popup is removed and deleted at the group's next update, before this screen is replaced
    // the same way.
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(popup, true);
    ReturnToMainMenu();
}

void SettingsScreen::ReturnToMainMenu()
{
    ReplaceScreen(this, new MainMenuScreen());
}
