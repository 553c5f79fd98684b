#include "support/screen/in_process_display.h"

#include "rendering/render_sys.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

std::unique_ptr<XvfbServer> InProcessDisplay::msServer;

void InProcessDisplay::SetUp()
{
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
