#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/button_group_widget_listener.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/horizontal_slider_widget_listener.h"
#include "gui/widgets/popup_widget_listener.h"

class ButtonGroupWidget;
class FrameWidget;
class HorizontalSliderWidget;
class ImageButtonWidget;
class SettingsScreenListener;
class TextWidget;

// The four program-wide settings: music volume, sound-effect volume, game
// speed and difficulty. Every change takes effect the moment it is made.
// Opened from the main menu, closing saves the settings and returns there;
// a host inside a battle sets itself as listener and is only told.
class SettingsScreen : public GroupWidget,
                       public HorizontalSliderWidgetListener,
                       public ButtonWidgetListener,
                       public ButtonGroupWidgetListener,
                       public PopupWidgetListener
{
public:
    SettingsScreen();

    void HorizontalSliderWidget_ValueChanged(HorizontalSliderWidget* slider, int value) override;
    void ButtonWidget_Activated(ButtonWidget* button) override;
    void ButtonGroupWidget_ValueChanged(ButtonGroupWidget* group, int value) override;
    void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;
    // Closes the screen, as the close button and Escape do.
    virtual void Done();

    // Not owned; null: closing saves and returns to the main menu.
    void SetListener(SettingsScreenListener* listener);

    const HorizontalSliderWidget* GetMusicSlider() const { return mMusicSlider; }
    const HorizontalSliderWidget* GetSoundSlider() const { return mSoundSlider; }
    const HorizontalSliderWidget* GetSpeedSlider() const { return mSpeedSlider; }
    const ButtonGroupWidget* GetDifficultyGroup() const { return mDifficultyGroup; }
    const ImageButtonWidget* GetCloseButton() const { return mCloseButton; }

private:
    SettingsScreen(const SettingsScreen&) = delete;
    SettingsScreen& operator=(const SettingsScreen&) = delete;

    // A label and its slider centred on one line of the screen.
    HorizontalSliderWidget* AddSliderRow(int line, const char* label, int maxValue, int value,
                                         TextWidget** labelWidget);
    void ReturnToMainMenu();

    FrameWidget* mFrame;
    TextWidget* mMusicLabel;
    HorizontalSliderWidget* mMusicSlider;
    TextWidget* mSoundLabel;
    HorizontalSliderWidget* mSoundSlider;
    TextWidget* mSpeedLabel;
    HorizontalSliderWidget* mSpeedSlider;
    TextWidget* mDifficultyLabel;
    ButtonGroupWidget* mDifficultyGroup;
    ImageButtonWidget* mCloseButton;
    SettingsScreenListener* mListener;
};
