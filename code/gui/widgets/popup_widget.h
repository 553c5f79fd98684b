#pragma once

#include <string>
#include <vector>

#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"

class ClickableTextWidget;
class PopupWidgetListener;

// The program's message box: a message in a metal frame, centred on the
// screen, with one clickable line per answer. It covers what lies under it
// (GroupWidget::SetCoversWhatLiesUnder). It never removes itself: the
// listener that hears the answer does.
class PopupWidget : public GroupWidget, public ButtonWidgetListener
{
public:
    class Item
    {
    public:
        // key: the key code the caller names for the answer (13 Return, 27
        // Escape, 0 none). Answers are chosen with the mouse only.
        Item(const std::string& text, int id, int key);
        const std::string& GetText() const;
        int GetId() const;
        int GetKey() const;

    private:
        std::string mText;
        int mId;
        int mKey;
    };

    PopupWidget(const std::string& text, const std::vector<Item>& items, PopupWidgetListener* listener);

    void ButtonWidget_Activated(ButtonWidget* button) override;

    void ActivateItem(int index);

private:
    std::vector<Item> mItems;
    std::vector<ClickableTextWidget*> mButtons;
    PopupWidgetListener* mListener;
};
