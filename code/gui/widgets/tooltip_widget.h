#pragma once

#include <string>

#include "gui/group_widget.h"

class FrameWidget;
class TextWidget;

// The GUI root's one tooltip box: a line of white text in the tooltip frame,
// hidden until the root shows it.
class TooltipWidget : public GroupWidget
{
public:
    TooltipWidget();

    // Sets the line and fits the box around it: 4 pixels of room left and
    // right of the text, 1 above and below, inside the frame's border.
    void SetText(const std::string& text);

private:
    TextWidget* mText;
    FrameWidget* mFrame;
};
