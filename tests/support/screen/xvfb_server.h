#pragma once

#include "support/screen/child_process.h"
#include "support/screen/picture.h"

#include <string>

// An X server of its own (Xvfb, 1024 x 768, 24-bit) for one program or for
// the test process itself. Xvfb picks a free display number and reports it
// (-displayfd), so servers of tests running side by side never meet. One
// server serves one program: two programs grabbing input on one server hang
// inside SDL.
class XvfbServer
{
public:
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 768;

    // Starts the server and waits until it takes connections.
    XvfbServer();
    // Ends the server by its process id (SIGKILL after a deadline).
    ~XvfbServer();

    // False when the server could not be started.
    bool IsRunning() const { return !mDisplay.empty(); }
    // ":N", for DISPLAY.
    const std::string& GetDisplay() const { return mDisplay; }

    // The whole screen as the X server holds it; empty on failure.
    Picture TakeScreenshot() const;
    // Only a part of it (clipped to the screen), at its place in a picture
    // of the whole screen, the rest black: a part is quicker to fetch when
    // a test looks at a screen many times a second.
    Picture TakeScreenshot(int x, int y, int w, int h) const;

private:
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    // One try: sets the display when the server takes connections.
    void Start();

    ChildProcess mProcess;
    std::string mDisplay;
};
