#include "support/screen/widget_box.h"

#include "gui/widget.h"

Box BoxOf(const Widget* widget)
{
    return Box{widget->GetX(), widget->GetY(), widget->GetSizeX(), widget->GetSizeY()};
}
