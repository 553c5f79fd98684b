#pragma once

#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/image_button_widget.h"

// An image button that toggles between "data/gui/checked.png" and
// "data/gui/unchecked.png" on a click and then tells its own listener,
// which reads the new state with IsChecked.
class CheckBoxWidget : public ImageButtonWidget, public ButtonWidgetListener
{
public:
    CheckBoxWidget(int x, int y);

    void SetListener(ButtonWidgetListener* listener) override;
    void ButtonWidget_Activated(ButtonWidget* button) override;

    bool IsChecked() const;
    // Sets the state and its picture without telling the listener.
    void SetChecked(bool checked);

private:
    ButtonWidgetListener* mOuterListener;
    bool mChecked;
};
