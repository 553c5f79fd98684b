#include "support/screen/xvfb_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
    const int START_TIMEOUT_MS = 20000;

    // The byte of a pixel value under one of the visual's masks.
    int Channel(unsigned long pixel, unsigned long mask)
    {
        if (!mask)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long value = (pixel & mask) >> shift;
        const unsigned long maximum = mask >> shift;
        return static_cast<int>(value * 255 / maximum);
    }
}

XvfbServer::XvfbServer()
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    ChildProcess::Options options;
    options.arguments = {CORVELLAN_XVFB_PROGRAM, "-displayfd", "3", "-screen", "0",
                         std::to_string(WIDTH) + "x" + std::to_string(HEIGHT) + "x24", "-nolisten", "tcp",
                         "-noreset"};
    options.passAsFd3 = pipeEnds[1];
    const bool started = mProcess.Start(options);
    close(pipeEnds[1]);

    // Xvfb writes the display number once it takes connections.
    std::string number;
    pollfd readable = {pipeEnds[0], POLLIN, 0};
    while (started && poll(&readable, 1, START_TIMEOUT_MS) > 0)
    {
        char c;
        if (read(pipeEnds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(pipeEnds[0]);
    if (!number.empty())
        mDisplay = ":" + number;
    else
        mProcess.Stop();
}

XvfbServer::~XvfbServer()
{
    mProcess.Stop();
}

Picture XvfbServer::TakeScreenshot() const
{
    if (mDisplay.empty())
        return Picture();
    Display* display = XOpenDisplay(mDisplay.c_str());
    if (!display)
        return Picture();
    const Window root = DefaultRootWindow(display);
    XImage* image = XGetImage(display, root, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    Picture picture;
    if (image)
    {
        picture = Picture(WIDTH, HEIGHT);
        for (int y = 0; y < HEIGHT; ++y)
        {
            for (int x = 0; x < WIDTH; ++x)
            {
                const unsigned long pixel = XGetPixel(image, x, y);
                picture.SetPixel(x, y, Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                                 Channel(pixel, image->blue_mask));
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return picture;
}
