#pragma once

#include <utility>
#include <vector>

class GroupWidget;
class TextMenuWidget;
class TextMenuWidgetListener;

// The small menus of the front end: a text menu of the given lines (text and
// id) in the typewriter face, centred on the screen in a metal frame, added
// to the screen; the menu reports to the listener.
TextMenuWidget* AddFramedMenu(GroupWidget* screen, TextMenuWidgetListener* listener, int pointSize,
                              const std::vector<std::pair<const char*, int>>& lines);
