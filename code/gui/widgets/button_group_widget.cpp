/*
 * Keeps a list of button and value pairs and one current value. Every change of the value, whether
 * from a click or from SetValue, runs Refresh, which sets each button's stuck-down state by
 * whether its value matches. The group listens to each of its buttons, so an activation comes back
 * here, is turned into that item's value and then passed on to the group's own listener.
 */
#include "gui/widgets/button_group_widget.h"

#include "gui/widgets/button_group_widget_listener.h"
#include "gui/widgets/button_widget.h"

ButtonGroupWidget::Item::Item(ButtonWidget* button, int value)
    : mButton(button), mValue(value)
{
}

ButtonWidget* ButtonGroupWidget::Item::GetButtonWidget() const
{
    return mButton;
}

int ButtonGroupWidget::Item::GetValue() const
{
    return mValue;
}

ButtonGroupWidget::ButtonGroupWidget(int x, int y)
    : GroupWidget(x, y), mListener(nullptr), mValue(0)
{
}

// A button not in the list is ignored. If a button was added twice, the first matching item
// decides the value.
void ButtonGroupWidget::ButtonWidget_Activated(ButtonWidget* button)
{
    for (const Item& item : mItems)
    {
        if (item.GetButtonWidget() != button)
            continue;
        // The value is read before the listener runs, which may change it.
        const int value = item.GetValue();
        SetValue(value);
        if (mListener != nullptr)
            mListener->ButtonGroupWidget_ValueChanged(this, value);
        return;
    }
}

void ButtonGroupWidget::SetListener(ButtonGroupWidgetListener* listener)
{
    mListener = listener;
}

void ButtonGroupWidget::AddButton(ButtonWidget* button, int value)
{
    mItems.push_back(Item(button, value));
    AddChild(button, ADD_AT_END);
    button->SetListener(this);
    SnapToChildren();
    if (mItems.size() == 1)
        SetValue(value);
    Refresh();
}

int ButtonGroupWidget::GetValue() const
{
    return mValue;
}

void ButtonGroupWidget::SetValue(int value)
{
    mValue = value;
    Refresh();
}

void ButtonGroupWidget::Refresh()
{
    for (const Item& item : mItems)
        item.GetButtonWidget()->SetStuckDown(item.GetValue() == mValue);
}
