#include "support/screen/xvfb_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
    const int START_TIMEOUT_MS = 20000;
    const int START_ATTEMPTS = 3;

    // One of the visual's colour masks, taken apart once per screenshot:
    // tests look at the screen many times a second, and a screenshot is
    // most of a million pixels.
    class ChannelMask
    {
    public:
        explicit ChannelMask(unsigned long mask)
        {
            if (!mask)
                return;
            while (!((mask >> mShift) & 1))
                ++mShift;
            mMaximum = mask >> mShift;
        }

        // The byte of a pixel value under the mask.
        unsigned char Of(unsigned long pixel) const
        {
            const unsigned long value = (pixel >> mShift) & mMaximum;
            if (mMaximum == 255 || mMaximum == 0)
                return static_cast<unsigned char>(value);
            return static_cast<unsigned char>(value * 255 / mMaximum);
        }

    private:
        int mShift = 0;
        unsigned long mMaximum = 0;
    };

    // The usual layout, 32 bits a pixel in this machine's byte order, is
    // read straight from the image's bytes; any other through Xlib.
    bool IsReadDirectly(const XImage& image)
    {
        const uint32_t one = 1;
        const bool littleEndian = *reinterpret_cast<const unsigned char*>(&one) == 1;
        return image.bits_per_pixel == 32 && image.byte_order == (littleEndian ? LSBFirst : MSBFirst);
    }
}

XvfbServer::XvfbServer()
{
    // Servers started side by side may pick the same free display number;
    // the one that then loses the display's lock gives up at once, and
    // another try picks the next free number.
    for (int attempt = 0; attempt < START_ATTEMPTS && mDisplay.empty(); ++attempt)
        Start();
}

void XvfbServer::Start()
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
    return TakeScreenshot(0, 0, WIDTH, HEIGHT);
}

Picture XvfbServer::TakeScreenshot(int x, int y, int w, int h) const
{
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int right = std::min(WIDTH, x + w);
    const int bottom = std::min(HEIGHT, y + h);
    if (mDisplay.empty())
        return Picture();
    Display* display = XOpenDisplay(mDisplay.c_str());
    if (!display)
        return Picture();
    // Opaque black, as the screen around the part.
    Picture picture(WIDTH, HEIGHT);
    std::vector<unsigned char>& bytes = picture.GetBytes();
    for (size_t alpha = 3; alpha < bytes.size(); alpha += 4)
        bytes[alpha] = 255;
    XImage* image = left < right && top < bottom ? XGetImage(display, DefaultRootWindow(display), left, top,
                                                             right - left, bottom - top, AllPlanes, ZPixmap)
                                                 : nullptr;
    if (image)
    {
        const ChannelMask red(image->red_mask);
        const ChannelMask green(image->green_mask);
        const ChannelMask blue(image->blue_mask);
        const bool direct = IsReadDirectly(*image);
        for (int row = 0; row < bottom - top; ++row)
        {
            const char* in = image->data + static_cast<long>(row) * image->bytes_per_line;
            unsigned char* out = bytes.data() + (static_cast<size_t>(top + row) * WIDTH + left) * 4;
            for (int column = 0; column < right - left; ++column, out += 4)
            {
                uint32_t word = 0;
                if (direct)
                    std::memcpy(&word, in + column * 4, sizeof word);
                const unsigned long pixel = direct ? word : XGetPixel(image, column, row);
                out[0] = red.Of(pixel);
                out[1] = green.Of(pixel);
                out[2] = blue.Of(pixel);
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return image ? picture : Picture();
}
