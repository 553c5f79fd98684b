#pragma once

class ButtonGroupWidget;

// Told when a click on a member of a radio group chooses a value.
class ButtonGroupWidgetListener
{
public:
    virtual ~ButtonGroupWidgetListener() = default;
    virtual void ButtonGroupWidget_ValueChanged(ButtonGroupWidget* group, int value) = 0;
};
