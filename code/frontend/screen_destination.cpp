/*
 * Puts one screen in another's place on the GUI's top-level group, and looks up a menu's
 * destination table by id.
 */
#include "frontend/screen_destination.h"

#include "gui/group_widget.h"
#include "gui/gui.h"

void ReplaceScreen(GroupWidget* current, GroupWidget* next)
{
    GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
    screens->RemoveChild(current, true);
    screens->AddChild(next, GroupWidget::ADD_AT_END);
}

bool OpenDestination(GroupWidget* current, const ScreenDestination* destinations, size_t count, int id)
{
    for (size_t i = 0; i < count; ++i)
    {
        // The first entry with the id wins; later duplicates are ignored.
        if (destinations[i].id == id)
        {
            ReplaceScreen(current, destinations[i].make());
            return true;
        }
    }
    return false;
}
