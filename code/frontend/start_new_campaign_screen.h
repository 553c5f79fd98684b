#pragma once

#include <string>

#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/popup_widget_listener.h"

class ClickableTextWidget;
class TextWidget;

// The letter that declares the war and asks for the commander's name. "Ok"
// starts the campaign with its first card and opens the campaign map on the
// mission choice; Escape goes back to the campaign menu having made nothing.
class StartNewCampaignScreen : public GroupWidget,
                               public EditableTextWidget::Listener,
                               public ButtonWidgetListener,
                               public PopupWidgetListener
{
public:
    // The name the field starts with; it is no name.
    static const char* const NAME_PROMPT;
    // A commander of exactly this name finds every mission open.
    static const char* const UNLOCK_WORD;
    // The card every campaign starts with.
    static const char* const STARTING_CARD;
    // The letter's body under the name.
    static const char* const LETTER_TEXT;

    StartNewCampaignScreen();

    void Update(float dt) override;

    void EditableTextWidget_EnterPressed(EditableTextWidget* field) override;
    void EditableTextWidget_EscapePressed(EditableTextWidget* field) override;
    void ButtonWidget_Activated(ButtonWidget* button) override;
    void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

    const EditableTextWidget* GetNameField() const { return mNameField; }
    const TextWidget* GetColon() const { return mColon; }
    const ClickableTextWidget* GetOkButton() const { return mOkButton; }

private:
    StartNewCampaignScreen(const StartNewCampaignScreen&) = delete;
    StartNewCampaignScreen& operator=(const StartNewCampaignScreen&) = delete;

    void Done();
    void Back();
    void ShowEnterNamePopup();

    EditableTextWidget* mNameField;
    TextWidget* mColon;
    ClickableTextWidget* mOkButton;
};
