/*
 * Searches the GUI tree through CollectWidgets: for a widget by its exact text, for the single
 * popup, and for that popup's message.
 */
#include "support/screen/widget_search.h"

#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"

const Widget* FindText(const GroupWidget* group, const std::string& text)
{
    // Text buttons are searched before plain text, so a button wins even when a text widget with
    // the same text comes earlier in drawing order.
    for (const ClickableTextWidget* button : CollectWidgets<ClickableTextWidget>(group))
        if (button->GetText() == text)
            return button;
    for (const TextWidget* line : CollectWidgets<TextWidget>(group))
        if (line->GetText() == text)
            return line;
    return nullptr;
}

void CentreOf(const Widget* widget, int& x, int& y)
{
    x = widget->GetX() + widget->GetSizeX() / 2;
    y = widget->GetY() + widget->GetSizeY() / 2;
}

const PopupWidget* FindPopup(const GroupWidget* inside)
{
    // Without a group the search starts at the Gui singleton's top-level group, so the GUI must be
    // up.
    const GroupWidget* root = inside ? inside : Gui::GetSingleton()->GetTopLevelGroupWidget();
    std::vector<const PopupWidget*> popups = CollectWidgets<PopupWidget>(root);
    // No popup and several popups both give null, so a test cannot act on the wrong one.
    return popups.size() == 1 ? popups.front() : nullptr;
}

std::string PopupText(const GroupWidget* inside)
{
    const PopupWidget* popup = FindPopup(inside);
    if (!popup)
        return "";
    std::string text;
    // The answers are text buttons, whose own text widgets are not
    // children; the lines of the message are.
    for (const TextWidget* line : CollectWidgets<TextWidget>(popup))
        text += line->GetText();
    // The lines are joined with nothing between them, and only trailing spaces are stripped.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}
