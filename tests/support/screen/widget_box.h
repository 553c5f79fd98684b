#pragma once

class Widget;

// A rectangle of the screen, in pixels from the top left: where a widget
// drawn in the test's own process stands, to compare or click in the
// program's screen.
struct Box
{
    int x;
    int y;
    int w;
    int h;
};

Box BoxOf(const Widget* widget);
// Whether the two share a pixel.
bool Overlap(const Box& a, const Box& b);
