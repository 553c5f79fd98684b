// Draws through every way the game hands pictures to OpenGL, a few frames
// long, then reads back what it drew: run under memcheck by the driver
// memory test, so that any way the driver is led to touch memory it freed
// shows up there. Started in the game's folder, with two pictures' paths:
//   corvellan_drawing_under_memcheck <large picture> <small picture>
// Prints "pixel X Y R G B" for each probe, then which way it drew: whether
// the driver offers shaders ("shaders offered: yes" or "no") and how many
// draws went through the copying shader ("copying draws: N"), and "drawn"
// at the end.

#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/picture_shading.h"
#include "rendering/render_sys.h"
#include "rendering/screen_copy.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
    const int FRAMES = 3;

    void DrawFrame(const Image& large, const Image& small, const Image* text, ScreenCopy& copy)
    {
        RenderSys* render = RenderSys::GetSingleton();
        render->Clear(0.0f, 0.0f, 0.0f);
        // Untinted and upright: through the copying shader, alone and held
        // back in a batch with others of the atlas page.
        large.Render(0, 0, 1.0f, 1.0f, 1.0f, 1.0f, false);
        for (int i = 0; i < 4; ++i)
            small.RenderHeldBack(300 + 40 * i, 0, false, false, 1.0f, 1.0f, 1.0f, 1.0f);
        // Tinted and held back: per-corner colours.
        small.RenderHeldBack(300, 100, false, false, 0.5f, 0.5f, 0.5f, 1.0f);
        // Through the fixed texture environment: tinted, smoothed, turned,
        // tiled, mirrored.
        large.Render(0, 200, 1.0f, 0.5f, 0.5f, 1.0f, false);
        large.Render(0, 400, 0, 400, 0, 600, 200, 600, false, false, 1.0f, 1.0f, 1.0f, 1.0f, true, 0.0f, 0.0f,
                     1.0f, 1.0f);
        small.RenderRotated(600, 300, true, false, 1.0f, 1.0f, 1.0f, 1.0f, false, 0.5f, 2.0f);
        small.RenderTiled(600, 400, 100, 60, 1.0f, 1.0f, 1.0f, 1.0f);
        if (text)
            text->Render(600, 600, 1.0f, 1.0f, 1.0f, 1.0f, false);
        // A still copy of the screen, drawn back elsewhere.
        if (copy.Store(0, 0, 128, 128))
            copy.Draw(800, 0);
        render->Flip();
    }

    // The pixel at (x, y) of the frame shown.
    void PrintPixel(int x, int y)
    {
        const RenderSys* render = RenderSys::GetSingleton();
        SDL_Surface* surface = nullptr;
        unsigned char* pixels = nullptr;
        render->TakeScreenshot(surface, pixels);
        if (surface)
        {
            // Bottom row first, as OpenGL reads them.
            const int row = render->GetScreenSizeY() - 1 - y;
            const unsigned char* pixel = pixels + (static_cast<size_t>(row) * render->GetScreenSizeX() + x) * 4;
            std::printf("pixel %d %d %d %d %d\n", x, y, pixel[0], pixel[1], pixel[2]);
        }
        SDL_FreeSurface(surface);
        delete[] pixels;
    }

    // Whether the driver offers the shaders the copying shader is written
    // for: OpenGL 2 with its shading language. Read here, apart from the
    // drawing code's own reading, so that a drawing code that misread it
    // would not also excuse itself.
    bool DriverOffersShaders()
    {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const char* language = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
        int major = 0;
        return version && std::sscanf(version, "%d", &major) == 1 && major >= 2 && language &&
               std::strlen(language) > 0;
    }
}

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    if (!RenderSys::Initialize())
        return 3;
    int status = 0;
    {
        std::unique_ptr<Image> large(Image::Load(argv[1]));
        const Image* small = RenderSys::GetSingleton()->GetImageManager()->GetImage(argv[2]);
        Font* font = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 20);
        std::unique_ptr<Image> text(font ? font->Render("Drawn") : nullptr);
        ScreenCopy copy;
        if (large && small)
        {
            for (int frame = 0; frame < FRAMES; ++frame)
                DrawFrame(*large, *small, text.get(), copy);
            PrintPixel(10, 10);
            PrintPixel(310, 10);
            PrintPixel(10, 210);
            std::printf("shaders offered: %s\n", DriverOffersShaders() ? "yes" : "no");
            std::printf("copying draws: %lu\n", PictureShading::GetCopyingDraws());
            std::printf("drawn\n");
        }
        else
        {
            status = 4;
        }
    }
    RenderSys::ShutDown();
    SDL_Quit();
    std::fflush(stdout);
    return status;
}
