#pragma once

class ButtonWidget;

// Told of a button's activation and of the pointer entering or leaving it.
// Buttons never own their listener.
class ButtonWidgetListener
{
public:
    virtual ~ButtonWidgetListener() = default;
    virtual void ButtonWidget_Activated(ButtonWidget* button) = 0;
    virtual void ButtonWidget_MouseEnter(ButtonWidget* button, int x, int y);
    virtual void ButtonWidget_MouseExit(ButtonWidget* button, int x, int y);
};
