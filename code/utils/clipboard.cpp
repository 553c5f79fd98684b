/*
 * Keeps the copy-and-paste text in one string for the program's run; Read returns a copy.
 */
#include "utils/clipboard.h"

namespace Clipboard
{
    namespace
    {
        std::string gClipboard;
    }

    std::string Read()
    {
        return gClipboard;
    }

    void Write(const std::string& text)
    {
        gClipboard = text;
    }
}
