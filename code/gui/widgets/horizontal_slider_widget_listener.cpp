/*
 * Empty defaults, so a listener overrides only the events it needs.
 */
#include "gui/widgets/horizontal_slider_widget_listener.h"

void HorizontalSliderWidgetListener::HorizontalSliderWidget_ValueChanged(HorizontalSliderWidget*, int)
{
}

void HorizontalSliderWidgetListener::HorizontalSliderWidget_DoneDragValueChanged(HorizontalSliderWidget*, int)
{
}
