#pragma once

// Where a mini map draws the battle map inside its widget, how a point on it
// maps back to the world, and where the frame showing the part of the map on
// screen lies. Positions given and returned are relative to the widget's top
// left corner.
class MiniMapLayout
{
public:
    // The map scaled without distortion to fit the widget, centred.
    static MiniMapLayout FitScaled(int sizeX, int sizeY, int mapSizeX, int mapSizeY);
    // A square of a whole number of pixels per tile (20 down to 2), odd rows
    // moved right by half a square, centred.
    static MiniMapLayout FitTiles(int sizeX, int sizeY, int tileCountX, int tileCountY, int mapSizeX,
                                  int mapSizeY);

    int GetOffsetX() const { return mOffsetX; }
    int GetOffsetY() const { return mOffsetY; }
    float GetScale() const { return mScale; }
    int GetTileSize() const { return mTileSize; }
    // The extent of the map inside the widget.
    int GetInnerSizeX() const { return mInnerSizeX; }
    int GetInnerSizeY() const { return mInnerSizeY; }

    void ToWorld(int x, int y, int& worldX, int& worldY) const;

    // The frame around the camera's view, from its scroll offsets, its
    // limits and the screen size; false (no frame) for limits of no extent.
    bool GetCameraFrame(int scrollOffsetX, int scrollOffsetY, int minX, int minY, int maxX, int maxY, int screenSizeX,
                        int screenSizeY, int& left, int& top, int& right, int& bottom) const;

private:
    MiniMapLayout(int offsetX, int offsetY, int innerSizeX, int innerSizeY, float scale, int tileSize, int mapSizeX,
                  int mapSizeY);

    int mOffsetX;
    int mOffsetY;
    int mInnerSizeX;
    int mInnerSizeY;
    float mScale;
    int mTileSize;
    int mMapSizeX;
    int mMapSizeY;
};
