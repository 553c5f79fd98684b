#pragma once

struct TooltipSpot;

// Where the GUI's tooltip box goes: beside the rectangle it tells about, 8
// pixels off it, facing some part of it, whole on the screen and clear of
// the text the widget belongs to. Above, centred, where that is free; else
// below, to the right or to the left, each centred first, then moved along
// that side into the screen or past the text. A box that fits nowhere
// stands above, moved into the screen.
class TooltipPlacement
{
public:
    static const int GAP = 8;

    // The top-left corner of a box of that size on a screen of that size.
    static void Place(const TooltipSpot& spot, int boxSizeX, int boxSizeY, int screenSizeX, int screenSizeY, int& x,
                      int& y);
};
