#pragma once

#include <SDL.h>

#include <string>

// The pixels of a picture the build made (or of a rendered text), held
// locked for reading: the content tests look at what is drawn where.
class PicturePixels
{
public:
    // A picture relative to the game's folder, e.g. "data/gui/close.png".
    explicit PicturePixels(const std::string& relative);
    // Takes over a surface (null: nothing loaded).
    explicit PicturePixels(SDL_Surface* surface);
    ~PicturePixels();
    PicturePixels(const PicturePixels&) = delete;
    PicturePixels& operator=(const PicturePixels&) = delete;

    bool IsLoaded() const { return mSurface != nullptr; }
    int GetWidth() const { return mSurface->w; }
    int GetHeight() const { return mSurface->h; }

    // The colour at x, y, its alpha in "unused"; outside: transparent black.
    SDL_Color Get(int x, int y) const;

    // The leftmost (or rightmost) column holding a pixel more opaque than
    // the alpha given; -1 when none does.
    int FirstInkColumn(int alpha) const;
    int LastInkColumn(int alpha) const;
    // The topmost row holding such a pixel; -1 when none does.
    int FirstInkRow(int alpha) const;

private:
    bool ColumnHasInk(int x, int alpha) const;

    SDL_Surface* mSurface;
};
