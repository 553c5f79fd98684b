#pragma once

#include "rendering/screen_copy.h"

#include <vector>

// A picture drawn on the screen, kept in a texture and drawn again from it
// while nothing it shows has changed: the software renderer pays for every
// picture drawn and every pixel blended, a copy costs one opaque quad. The
// mini map keeps its whole battle map so (twelve hundred tiles and their
// units, even scaled down, cost more than the rest of the side bar), the
// battle map all that stands still on it. The picture is copied from the screen right
// after it was drawn there, so a rectangle partly off the screen (the side
// bar sliding) is drawn afresh each frame instead.
class ScreenPictureCache
{
public:
    ScreenPictureCache();

    // True when a picture of this key is kept for a widget of this size.
    bool Holds(const std::vector<long>& key, int sizeX, int sizeY) const;
    // Keeps the picture now on the screen in the rectangle as that of the
    // key; nothing when the rectangle is not wholly on the screen or
    // OpenGL refuses the copy.
    void Store(const std::vector<long>& key, int x, int y, int sizeX, int sizeY);
    // OpenGL refused a copy: the cache keeps nothing from then on, and the
    // picture is drawn afresh every frame.
    bool IsRefused() const { return mCopy.IsRefused(); }
    // Draws the kept picture with its top-left corner at (x, y).
    void Draw(int x, int y) const;
    // Whether the rectangle can be copied from the screen.
    static bool IsOnScreen(int x, int y, int sizeX, int sizeY);

private:
    ScreenPictureCache(const ScreenPictureCache&) = delete;
    ScreenPictureCache& operator=(const ScreenPictureCache&) = delete;

    ScreenCopy mCopy;
    int mSizeX;
    int mSizeY;
    bool mValid;
    std::vector<long> mKey;
};
