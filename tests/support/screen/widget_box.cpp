/*
 * Turns a widget's place and size into a Box and tests two boxes for a shared pixel.
 */
#include "support/screen/widget_box.h"

#include "gui/widget.h"

Box BoxOf(const Widget* widget)
{
    return Box{widget->GetX(), widget->GetY(), widget->GetSizeX(), widget->GetSizeY()};
}

bool Overlap(const Box& a, const Box& b)
{
    // Edges are half-open: {0, 0, 10, 10} and {10, 0, 5, 5} touch but do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
