#pragma once

#include <string>

// The text fields' copy and paste buffer. It is held inside the program, not
// on the desktop, so it works the same with or without a display.
namespace Clipboard
{
    // Empty until the first Write.
    std::string Read();
    void Write(const std::string& text);
}
