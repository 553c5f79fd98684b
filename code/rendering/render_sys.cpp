#include "rendering/render_sys.h"

#include "rendering/animation_manager.h"
#include "rendering/font_manager.h"
#include "rendering/gl_errors.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/picture_shading.h"
#include "rendering/rgba_masks.h"
#include "rendering/shown_picture.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>

namespace
{
    const int SCREEN_SIZE_X = 1024;
    const int SCREEN_SIZE_Y = 768;
}

RenderSys* RenderSys::msSingleton = nullptr;

bool RenderSys::Initialize()
{
    if (msSingleton)
        return true;
    bool ok = false;
    msSingleton = new RenderSys(ok);
    if (!ok)
    {
        delete msSingleton;
        msSingleton = nullptr;
    }
    return ok;
}

void RenderSys::ShutDown()
{
    delete msSingleton;
    msSingleton = nullptr;
}

RenderSys::RenderSys(bool& ok)
    : mScreen(nullptr), mScreenSizeX(SCREEN_SIZE_X), mScreenSizeY(SCREEN_SIZE_Y),
      mActualScreenSizeX(SCREEN_SIZE_X), mActualScreenSizeY(SCREEN_SIZE_Y), mImageManager(nullptr),
      mFontManager(nullptr), mAnimationManager(nullptr), mPictureShading(nullptr), mFrameShown(false),
      mVideoStarted(false), mFontsStarted(false), mClearColour(0.0f, 0.0f, 0.0f, 0.0f)
{
    ok = false;
    if (!OpenDisplay())
        return;

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, mScreenSizeX, mScreenSizeY, 0, -1, 1);
    glDisable(GL_DEPTH_TEST);
    GLErrors::Check("display set-up");

    mPictureShading = new PictureShading();
    mImageManager = new ImageManager();
    mFontManager = new FontManager();
    mAnimationManager = new AnimationManager();
    ok = true;
}

bool RenderSys::OpenDisplay()
{
    // Without SDL's parachute: its handler for a fault calls SDL_Quit, which
    // frees memory, and a fault inside malloc (a damaged heap) then waits
    // forever on malloc's own lock, a frozen window that no signal ends. A
    // fault ends the program with its signal; SIGTERM and SIGINT still
    // become a quit event, as they are SDL's quit handling, not the
    // parachute.
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0)
    {
        std::printf("%s\n", SDL_GetError());
        std::fflush(stdout);
        return false;
    }
    mVideoStarted = true;
    if (TTF_Init() < 0)
        return false;
    mFontsStarted = true;

    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    mScreen = SDL_SetVideoMode(mActualScreenSizeX, mActualScreenSizeY, 0, SDL_OPENGL | SDL_FULLSCREEN);
    return mScreen != nullptr;
}

RenderSys::~RenderSys()
{
    // The caches' textures and fonts go while the context and SDL_ttf are
    // still there; the first picture to go draws those held back.
    delete mImageManager;
    mImageManager = nullptr;
    delete mFontManager;
    mFontManager = nullptr;
    delete mAnimationManager;
    mAnimationManager = nullptr;
    delete mPictureShading;
    mPictureShading = nullptr;
    if (mFontsStarted)
        TTF_Quit();
    // Closing video leaves full-screen mode and releases the grab, whatever
    // ends the program; the screen surface belongs to SDL and goes with it.
    mScreen = nullptr;
    if (mVideoStarted)
        SDL_QuitSubSystem(SDL_INIT_TIMER | SDL_INIT_VIDEO);
}

void RenderSys::Clear(float r, float g, float b)
{
    mClearColour = Colour(r, g, b, 0.0f);
    ClearAgain();
}

void RenderSys::ClearAgain()
{
    Image::FlushBatch();
    glClearColor(mClearColour.r, mClearColour.g, mClearColour.b, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderSys::Flip()
{
    Image::FlushBatch();
    glFlush();
    SDL_GL_SwapBuffers();
    mFrameShown = true;
}

Image* RenderSys::TakeScreenshot() const
{
    SDL_Surface* surface = nullptr;
    unsigned char* pixels = nullptr;
    TakeScreenshot(surface, pixels);
    Image* image = surface ? Image::Create(surface) : nullptr;
    SDL_FreeSurface(surface);
    delete[] pixels;
    // A screenshot is taken only to be drawn, which a refused one cannot:
    // without one, the transitions that show it are left out.
    if (image && image->IsRefused())
    {
        delete image;
        return nullptr;
    }
    return image;
}

void RenderSys::TakeScreenshot(SDL_Surface*& surface, unsigned char*& pixels) const
{
    // What is shown is read, not the frame being drawn: the pictures held
    // back for it have no part in it.
    const size_t rowBytes = static_cast<size_t>(mScreenSizeX) * 4;
    const size_t size = rowBytes * mScreenSizeY;
    pixels = new unsigned char[size];
    if (mFrameShown)
    {
        ShownPicture::Read(mScreenSizeX, mScreenSizeY, pixels);
        GLErrors::Check("screenshot");
    }
    else
    {
        for (size_t i = 0; i < size; ++i)
            pixels[i] = (i % 4 == 3) ? 255 : 0;
    }
    surface = SDL_CreateRGBSurfaceFrom(pixels, mScreenSizeX, mScreenSizeY, 32, static_cast<int>(rowBytes), RgbaMasks::RED,
                                       RgbaMasks::GREEN, RgbaMasks::BLUE, RgbaMasks::ALPHA);
}
