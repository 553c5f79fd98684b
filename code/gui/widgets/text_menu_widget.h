#pragma once

#include <string>
#include <vector>

#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"

class ClickableTextWidget;
class Font;
class TextMenuWidgetListener;

// A vertical list of clickable text lines, each with an id, stacked without
// gaps; the menu is as wide as its widest line. Driven by the mouse only.
class TextMenuWidget : public GroupWidget, public ButtonWidgetListener
{
public:
    struct Item
    {
        ClickableTextWidget* widget;
        int id;
    };

    TextMenuWidget(int x, int y, const Font* font);

    void ButtonWidget_Activated(ButtonWidget* button) override;

    void SetListener(TextMenuWidgetListener* listener);
    void AddItem(const std::string& text, int id);
    // The first line with that id, null when none; callers recolour,
    // disable, stick down or blink lines through it.
    ClickableTextWidget* GetItemWidget(int id) const;
    void CenterAlignItems();

private:
    const Font* mFont;
    TextMenuWidgetListener* mListener;
    std::vector<Item> mItems;
};
