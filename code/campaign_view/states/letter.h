#pragma once

#include "campaign_view/campaign_view_state.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/popup_widget_listener.h"

#include <string>

class ClickableTextWidget;

namespace CampaignViewStates
{
    // A story letter to the commander after a mission that carries a story
    // key. Its "Ok" leads to the save; the key "ending" ends the campaign:
    // the finished campaign is saved and let go, and the credits take over.
    class Letter : public CampaignViewState, public ButtonWidgetListener, public PopupWidgetListener
    {
    public:
        static const char* const ENDING_KEY; // "ending"

        // The key must have a letter (FindText).
        Letter(CampaignView* campaignView, const std::string& key);

        // The letter of a story key; null for a key without one.
        static const char* FindText(const std::string& key);

        void ButtonWidget_Activated(ButtonWidget* button) override;
        // Answers the popup that told of a failed final save.
        void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

        void Exit();

        const ClickableTextWidget* GetOkButton() const { return mOkButton; }

    private:
        // Every screen gives way to the credits, with the menu music.
        void ShowCredits();

        ClickableTextWidget* mOkButton;
        std::string mKey;
    };
}
