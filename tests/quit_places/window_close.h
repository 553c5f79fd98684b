#pragma once

#include <string>

// What a desktop's close button does: WM_DELETE_WINDOW to the window of that
// title on the X server, which SDL turns into a quit event. False when no
// window has the title. (Apart from the game's headers, whose Font meets
// X11's.)
bool CloseWindow(const std::string& display, const char* title);
