/*
 * Opens its own connection to the named X display and searches the window tree depth-first from
 * the root for a window whose name equals the title exactly. If one is found, it sends that window
 * a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. The connection is closed before
 * returning, whether or not a window was found.
 */
#include "window_close.h"

#include <X11/Xlib.h>

namespace
{
    // Pre-order search: a window is checked before its children, and the loop stops at the first
    // child subtree that matches. So the first match in tree order wins, and found is written only
    // on a match.
    bool FindWindow(Display* display, Window window, const char* title, Window& found)
    {
        char* name = nullptr;
        // Windows without a name give no name here but are still searched below.
        if (XFetchName(display, window, &name) && name)
        {
            const bool match = std::string(name) == title;
            XFree(name);
            if (match)
            {
                found = window;
                return true;
            }
        }
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // A failed query ends only this branch; the caller's loop goes on with the next sibling.
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return false;
        bool result = false;
        for (unsigned i = 0; i < count && !result; ++i)
            result = FindWindow(display, children[i], title, found);
        if (children)
            XFree(children);
        return result;
    }
}

bool CloseWindow(const std::string& displayName, const char* title)
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return false;
    Window window = 0;
    const bool found = FindWindow(display, DefaultRootWindow(display), title, window);
    if (found)
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        // Format 32 makes data.l hold longs: the protocol atom first, then the timestamp.
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        // Flushes the event to the server before the connection closes, so the request is not left
        // in the client's output buffer.
        XSync(display, False);
    }
    XCloseDisplay(display);
    return found;
}
