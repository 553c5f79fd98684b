/*
 * Empty defaults, so a listener needs to handle only activation.
 */
#include "gui/widgets/button_widget_listener.h"

void ButtonWidgetListener::ButtonWidget_MouseEnter(ButtonWidget*, int, int)
{
}

void ButtonWidgetListener::ButtonWidget_MouseExit(ButtonWidget*, int, int)
{
}
