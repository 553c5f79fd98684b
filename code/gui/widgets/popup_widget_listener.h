#pragma once

class PopupWidget;

// Told which answer of a popup was clicked; it decides whether the popup goes.
class PopupWidgetListener
{
public:
    virtual ~PopupWidgetListener() = default;
    virtual void PopupWidget_ItemActivated(PopupWidget* popup, int id) = 0;
};
