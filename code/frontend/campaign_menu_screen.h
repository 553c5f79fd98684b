#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/text_menu_widget_listener.h"

class TextMenuWidget;

// The way into the campaign: start a new one, or go back to the main menu.
class CampaignMenuScreen : public GroupWidget, public TextMenuWidgetListener
{
public:
    enum ItemId
    {
        NEW_CAMPAIGN_ID = 0,
        LOAD_CAMPAIGN_ID = 1,
        BACK_ID = 2
    };

    CampaignMenuScreen();

    void TextMenuWidget_Activated(int id) override;

    const TextMenuWidget* GetMenu() const { return mMenu; }

private:
    CampaignMenuScreen(const CampaignMenuScreen&) = delete;
    CampaignMenuScreen& operator=(const CampaignMenuScreen&) = delete;

    TextMenuWidget* mMenu;
};
