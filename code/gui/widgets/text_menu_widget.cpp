/*
 * Each added line becomes a clickable child placed under the previous ones, with the menu as its
 * listener. Clicks map back to the line's id.
 */
#include "gui/widgets/text_menu_widget.h"

#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/text_menu_widget_listener.h"

TextMenuWidget::TextMenuWidget(int x, int y, const Font* font)
    : GroupWidget(x, y), mFont(font), mListener(nullptr)
{
}

void TextMenuWidget::ButtonWidget_Activated(ButtonWidget* button)
{
    if (mListener == nullptr)
        return;
    for (const Item& item : mItems)
    {
        if (item.widget == button)
        {
            mListener->TextMenuWidget_Activated(item.id);
            return;
        }
    }
}

void TextMenuWidget::SetListener(TextMenuWidgetListener* listener)
{
    mListener = listener;
}

void TextMenuWidget::AddItem(const std::string& text, int id)
{
    // New lines go at the menu's current bottom, and the height then grows below them, which keeps
    // the lines stacked.
    ClickableTextWidget* line = new ClickableTextWidget(GetX(), GetY() + GetSizeY(), text, mFont);
    line->SetListener(this);
    AddChild(line, ADD_AT_END);
    mItems.push_back(Item{line, id});
    if (line->GetSizeX() > GetSizeX())
        SetSizeX(line->GetSizeX());
    SetSizeY(GetSizeY() + line->GetSizeY());
}

ClickableTextWidget* TextMenuWidget::GetItemWidget(int id) const
{
    for (const Item& item : mItems)
        if (item.id == id)
            return item.widget;
    return nullptr;
}

void TextMenuWidget::CenterAlignItems()
{
    for (const Item& item : mItems)
        item.widget->SetX(GetX() + (GetSizeX() - item.widget->GetSizeX()) / 2);
}
