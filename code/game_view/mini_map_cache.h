#pragma once

#include <vector>

// The mini map's picture of the whole battle map, kept in a texture and drawn
// again from it while nothing it shows has changed: drawing twelve hundred
// tiles and their units, even scaled down, costs the software renderer more
// than the rest of the side bar. The picture is copied from the screen
// right after it was drawn there, so a mini map partly off the screen (the
// side bar sliding) is drawn afresh each frame instead.
class MiniMapCache
{
public:
    MiniMapCache();
    ~MiniMapCache();

    // True when a picture of this key is kept for a widget of this size.
    bool Holds(const std::vector<long>& key, int sizeX, int sizeY) const;
    // Keeps the picture now on the screen in the rectangle as that of the
    // key; nothing when the rectangle is not wholly on the screen.
    void Store(const std::vector<long>& key, int x, int y, int sizeX, int sizeY);
    // Draws the kept picture with its top-left corner at (x, y).
    void Draw(int x, int y) const;
    // Whether the rectangle can be copied from the screen.
    static bool IsOnScreen(int x, int y, int sizeX, int sizeY);

private:
    MiniMapCache(const MiniMapCache&) = delete;
    MiniMapCache& operator=(const MiniMapCache&) = delete;

    unsigned int mTexture;
    int mTextureSizeX;
    int mTextureSizeY;
    int mSizeX;
    int mSizeY;
    bool mValid;
    std::vector<long> mKey;
};
