#pragma once

#include <vector>

#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"

class ButtonGroupWidgetListener;
class ButtonWidget;

// A radio group: buttons paired with int values, of which the buttons of the
// current value are stuck down. Clicks tell the listener; SetValue does not.
class ButtonGroupWidget : public GroupWidget, public ButtonWidgetListener
{
public:
    class Item
    {
    public:
        Item(ButtonWidget* button, int value);
        ButtonWidget* GetButtonWidget() const;
        int GetValue() const;

    private:
        ButtonWidget* mButton;
        int mValue;
    };

    ButtonGroupWidget(int x, int y);

    void ButtonWidget_Activated(ButtonWidget* button) override;

    void SetListener(ButtonGroupWidgetListener* listener);
    // The group takes the button as a child and becomes its listener; the
    // first button's value becomes the current one.
    void AddButton(ButtonWidget* button, int value);
    int GetValue() const;
    void SetValue(int value);
    // Sticks down exactly the buttons of the current value.
    void Refresh();

private:
    ButtonGroupWidgetListener* mListener;
    std::vector<Item> mItems;
    int mValue;
};
