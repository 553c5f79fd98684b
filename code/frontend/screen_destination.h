#pragma once

#include <cstddef>

class GroupWidget;

// A line of a menu screen: its text, the id its menu reports and the screen
// it opens. Menus keep a table of these, so that a new line is one entry.
struct ScreenDestination
{
    // Null for an id that is answered but has no line.
    const char* text;
    int id;
    GroupWidget* (*make)();
};

// Puts the next screen in the current one's place on the GUI root's
// top-level group; the current screen is deleted at the group's next update.
void ReplaceScreen(GroupWidget* current, GroupWidget* next);

// Opens the destination with that id in the current screen's place; false
// when none has it.
bool OpenDestination(GroupWidget* current, const ScreenDestination* destinations, size_t count, int id);

template <size_t N>
bool OpenDestination(GroupWidget* current, const ScreenDestination (&destinations)[N], int id)
{
    return OpenDestination(current, destinations, N, id);
}
