#include "support/screen/in_process_display.h"

#include "rendering/render_sys.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace
{
    // Opening a display, X and Mesa's software OpenGL driver make
    // allocations that they never free, which the leak checker of the
    // sanitizer build would report at every exit; they are passed over by
    // library below. The driver is unloaded when a display closes, after
    // which the checker could no longer tell whose its allocations are, so
    // it is kept loaded.
    const char* const SOFTWARE_GL_DRIVER = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\n"
           "leak:libX11.so\n";
}

std::unique_ptr<XvfbServer> InProcessDisplay::msServer;

void InProcessDisplay::SetUp()
{
    // Deliberately never closed (and absent on other systems: no matter).
    dlopen(SOFTWARE_GL_DRIVER, RTLD_NOW | RTLD_NODELETE);
    msServer.reset(new XvfbServer());
    ASSERT_TRUE(msServer->IsRunning()) << "Xvfb could not be started";
    setenv("DISPLAY", msServer->GetDisplay().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_MOUSE_RELATIVE", "0", 1);
}

void InProcessDisplay::TearDown()
{
    msServer.reset();
}

XvfbServer* InProcessDisplay::GetServer()
{
    return msServer.get();
}

XInput InProcessDisplay::GetInput()
{
    return XInput(msServer ? msServer->GetDisplay() : std::string());
}

Picture CaptureShownFrame()
{
    SDL_Surface* surface = nullptr;
    unsigned char* pixels = nullptr;
    RenderSys::GetSingleton()->TakeScreenshot(surface, pixels);
    const int width = surface->w;
    const int height = surface->h;
    Picture picture(width, height);
    // The screenshot's rows come bottom first.
    for (int row = 0; row < height; ++row)
    {
        std::memcpy(&picture.GetBytes()[static_cast<size_t>(row) * width * 4],
                    pixels + static_cast<size_t>(height - 1 - row) * width * 4, static_cast<size_t>(width) * 4);
    }
    SDL_FreeSurface(surface);
    delete[] pixels;
    return picture;
}
