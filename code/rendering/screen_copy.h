#pragma once

// A rectangle of the screen as drawn so far, kept in a texture of its own
// and drawn back from it as one opaque quad.
class ScreenCopy
{
public:
    ScreenCopy();
    ~ScreenCopy();

    // Copies the rectangle, which lies wholly on the screen (logical and
    // window pixels alike: the window shows the screen unscaled). False,
    // and nothing kept, when OpenGL refuses, and from then on without
    // asking again: a driver short of memory would refuse every frame, and
    // the caller draws the picture itself anyway.
    bool Store(int x, int y, int sizeX, int sizeY);
    bool IsRefused() const { return mRefused; }
    // The rectangle kept, its top-left corner at (x, y): what was on the
    // screen there, ground and all. Nothing before a Store went through.
    void Draw(int x, int y) const;

private:
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;

    unsigned int mTexture;
    int mTextureSizeX;
    int mTextureSizeY;
    int mSizeX;
    int mSizeY;
    bool mRefused;
};
