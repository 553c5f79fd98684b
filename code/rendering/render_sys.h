#pragma once

#include "rendering/colour.h"

struct SDL_Surface;
class AnimationManager;
class FontManager;
class Image;
class ImageManager;
class PictureShading;

// The program-wide display: a full-screen 1024 x 768 OpenGL mode with a
// pixel-exact 2D projection (origin at the top-left, y downward), the frame
// clear and flip, screenshots, and the caches of images, fonts and
// animations, which live exactly as long as it does.
class RenderSys
{
public:
    // Opens the display unless it is open; false when it cannot be opened
    // (SDL's own reason is printed then when SDL itself failed to start).
    static bool Initialize();
    // Deletes the caches, closes the display and releases the input grab.
    static void ShutDown();
    static RenderSys* GetSingleton() { return msSingleton; }

    ImageManager* GetImageManager() const { return mImageManager; }
    FontManager* GetFontManager() const { return mFontManager; }
    AnimationManager* GetAnimationManager() const { return mAnimationManager; }

    // The logical screen that every drawing coordinate refers to.
    int GetScreenSizeX() const { return mScreenSizeX; }
    int GetScreenSizeY() const { return mScreenSizeY; }
    // The video mode that is set; the pointer's pixels are scaled from it.
    int GetActualScreenSizeX() const { return mActualScreenSizeX; }
    int GetActualScreenSizeY() const { return mActualScreenSizeY; }

    // Fills what the clip lets through (all of the screen when nothing
    // clips) with the colour.
    void Clear(float r, float g, float b);
    // The same with the colour of the last Clear: the ground of the frame
    // (black before the first).
    void ClearAgain();
    const Colour& GetClearColour() const { return mClearColour; }
    // Shows the frame drawn since the last flip.
    void Flip();

    // The last frame shown (black before the first), opaque, as a new image
    // that the caller owns. Read from the shown picture when asked, so that
    // no frame pays for screenshots that nobody takes.
    // Its rows are stored bottom row first: drawn without flipY it shows the
    // screen upside down. Null when the driver refuses its texture.
    Image* TakeScreenshot() const;
    // The same as a new byte array (red, green, blue, alpha per pixel,
    // bottom row first) and a surface over it that does not own it: the
    // caller frees the surface, then deletes the array.
    void TakeScreenshot(SDL_Surface*& surface, unsigned char*& pixels) const;

private:
    explicit RenderSys(bool& ok);
    ~RenderSys();
    RenderSys(const RenderSys&) = delete;
    RenderSys& operator=(const RenderSys&) = delete;

    // SDL, SDL_ttf and the full-screen OpenGL mode; false when any fails.
    bool OpenDisplay();

    static RenderSys* msSingleton;

    SDL_Surface* mScreen;
    int mScreenSizeX;
    int mScreenSizeY;
    int mActualScreenSizeX;
    int mActualScreenSizeY;
    ImageManager* mImageManager;
    FontManager* mFontManager;
    AnimationManager* mAnimationManager;
    PictureShading* mPictureShading;
    // Until the first flip nothing of ours is shown.
    bool mFrameShown;
    bool mVideoStarted;
    bool mFontsStarted;
    Colour mClearColour;
};
