/*
 * Reads the picture currently shown into RGBA bytes, bottom row first, each pixel opaque. Under
 * SDL's X11 driver it first asks the X server for the window's contents and converts them. It uses
 * a direct byte swap for the common 32-bit layout and goes pixel by pixel through the visual's
 * masks otherwise. When that cannot be done, it falls back to reading OpenGL's front buffer. The
 * result is true only when the X11 read succeeded; the buffer is filled in either case.
 */
#include "rendering/shown_picture.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#include <cstddef>

namespace
{
    // The byte of a pixel value under one of the visual's masks.
    unsigned char Channel(unsigned long pixel, unsigned long mask)
    {
        // A zero mask would make the shift loop below run forever, so it yields 0 instead.
        if (!mask)
            return 0;
        int shift = 0;
        // Finds the mask's lowest set bit.
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long value = (pixel & mask) >> shift;
        const unsigned long maximum = mask >> shift;
        // Scales the field to 0 to 255. Example: with mask 0xF800, the field 16 becomes 16 * 255 /
        // 31 = 131, and 31 becomes 255.
        return static_cast<unsigned char>(value * 255 / maximum);
    }

    bool ReadWindow(int width, int height, unsigned char* pixels)
    {
#if defined(SDL_VIDEO_DRIVER_X11)
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        // Anything other than X11 falls through to the OpenGL read.
        if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11)
            return false;
        // Everything drawn has reached the window before it is read.
        glFinish();
        // Xlib calls on SDL's display are made under SDL's lock.
        info.info.x11.lock_func();
        // Reading beyond the window would be an X error, which ends the
        // program.
        XWindowAttributes attributes;
        XImage* image = nullptr;
        // Only a mapped window at least as large as the region is read.
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) &&
            attributes.map_state == IsViewable && attributes.width >= width && attributes.height >= height)
        {
            image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned int>(width),
                              static_cast<unsigned int>(height), AllPlanes, ZPixmap);
        }
        // Unlocked before the conversion, which touches only the image's own memory.
        info.info.x11.unlock_func();
        if (!image)
            return false;
        // The usual layout is read straight from its bytes; any other
        // through Xlib, pixel by pixel.
        const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                            image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
        for (int y = 0; y < height; ++y)
        {
            // X rows run top-down and the output runs bottom-up, as glReadPixels returns it.
            // Example: height 768 puts X row 0 in output row 767.
            unsigned char* row = pixels + static_cast<size_t>(height - 1 - y) * width * 4;
            if (direct)
            {
                const unsigned char* from =
                    reinterpret_cast<const unsigned char*>(image->data) + static_cast<size_t>(y) * image->bytes_per_line;
                for (int x = 0; x < width; ++x)
                {
                    // With this layout, each pixel's bytes in memory are blue, green, red, pad, so
                    // red and blue swap places.
                    row[x * 4] = from[x * 4 + 2];
                    row[x * 4 + 1] = from[x * 4 + 1];
                    row[x * 4 + 2] = from[x * 4];
                    // Window pixels carry no usable alpha, so each one is made opaque.
                    row[x * 4 + 3] = 255;
                }
                continue;
            }
            for (int x = 0; x < width; ++x)
            {
                // The general path goes through Xlib for any depth or byte order.
                const unsigned long pixel = XGetPixel(image, x, y);
                row[x * 4] = Channel(pixel, image->red_mask);
                row[x * 4 + 1] = Channel(pixel, image->green_mask);
                row[x * 4 + 2] = Channel(pixel, image->blue_mask);
                row[x * 4 + 3] = 255;
            }
        }
        XDestroyImage(image);
        return true;
#else
        (void)width;
        (void)height;
        (void)pixels;
        return false;
#endif
    }
}

namespace ShownPicture
{
    bool Read(int width, int height, unsigned char* pixels)
    {
        if (ReadWindow(width, height, pixels))
            return true;
        // The front buffer holds what is shown. The back buffer is selected again afterwards for
        // later reads of the frame being drawn.
        glReadBuffer(GL_FRONT);
        // Rows of width * 4 bytes need no padding at alignment 4, which matches the tightly packed
        // buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glReadBuffer(GL_BACK);
        const size_t size = static_cast<size_t>(width) * height * 4;
        // Made opaque to match the X11 path.
        for (size_t i = 3; i < size; i += 4)
            pixels[i] = 255;
        // False reports that the X11 read was not used, even though the buffer is filled.
        return false;
    }
}
