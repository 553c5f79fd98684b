#pragma once

#include "gui/group_widget.h"
#include "gui/gui.h"

#include <string>
#include <vector>

class PopupWidget;
class Widget;

// The widgets that a player sees on the GUI, found by what they are or what
// they read, to check them and to click them.

// Every widget of that type below the group, in drawing order.
template <typename T>
void CollectWidgets(const GroupWidget* group, std::vector<const T*>& found)
{
    for (unsigned i = 0; i < group->GetChildCount(); ++i)
    {
        const Widget* child = group->GetChild(i);
        if (const T* widget = dynamic_cast<const T*>(child))
            found.push_back(widget);
        if (const GroupWidget* inner = dynamic_cast<const GroupWidget*>(child))
            CollectWidgets(inner, found);
    }
}

template <typename T>
std::vector<const T*> CollectWidgets(const GroupWidget* group)
{
    std::vector<const T*> found;
    CollectWidgets(group, found);
    return found;
}

// The first text or text button below the group that reads exactly so.
const Widget* FindText(const GroupWidget* group, const std::string& text);

// The middle of a widget, where a player clicks it.
void CentreOf(const Widget* widget, int& x, int& y);

// The one popup shown on the top-level group or inside the widget given;
// null when there is none, or more than one.
const PopupWidget* FindPopup(const GroupWidget* inside = nullptr);

// The message of that popup, its lines joined; empty without one.
std::string PopupText(const GroupWidget* inside = nullptr);

// The only screen of that type on the top-level group, or null.
template <typename T>
T* FindScreen()
{
    T* found = nullptr;
    const GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
    for (unsigned i = 0; i < screens->GetChildCount(); ++i)
    {
        if (T* screen = dynamic_cast<T*>(screens->GetChild(i)))
        {
            if (found)
                return nullptr;
            found = screen;
        }
    }
    return found;
}
