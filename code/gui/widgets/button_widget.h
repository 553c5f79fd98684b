#pragma once

#include "gui/widget.h"

class ButtonWidgetListener;

// A push button: it can be disabled and stuck down (drawn as held: a toggle
// that is on, the chosen member of a group), and reports its activation to
// one listener. Buttons act on the press of the left mouse button, not on
// its release.
class ButtonWidget : public Widget
{
public:
    ButtonWidget(int x, int y, int sizeX, int sizeY);

    // A disabled button shows no tooltip.
    bool OnTooltip(int x, int y, TooltipSpot& spot) override;

    virtual bool IsDisabled() const = 0;
    virtual void SetDisabled(bool disabled) = 0;
    virtual bool IsStuckDown() const = 0;
    virtual void SetStuckDown(bool stuckDown) = 0;
    // Null allowed; the button does not own it.
    virtual void SetListener(ButtonWidgetListener* listener) = 0;
};
