/*
 * Gives push buttons their shared constructor and a tooltip that depends on the disabled state.
 */
#include "gui/widgets/button_widget.h"

ButtonWidget::ButtonWidget(int x, int y, int sizeX, int sizeY)
    : Widget(x, y, sizeX, sizeY)
{
}

bool ButtonWidget::OnTooltip(int x, int y, TooltipSpot& spot)
{
    return !IsDisabled() && Widget::OnTooltip(x, y, spot);
}
