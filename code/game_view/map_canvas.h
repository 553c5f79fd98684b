#pragma once

class Image;
class UnitView;
class Widget;

// Where the map's render passes put what they draw. The battle screen and
// the mini maps draw straight to the screen; a recording canvas lets tests
// and tools see which picture each pass put on each tile, and in what order.
class MapCanvas
{
public:
    virtual ~MapCanvas();

    // Announces the tile of a pass before anything is drawn on it.
    virtual void BeginTile(int pass, int tileX, int tileY) = 0;
    virtual void DrawImage(const Image& image, int x, int y, bool flipX, bool flipY, float r, float g, float b,
                           float a) = 0;
    virtual void DrawUnit(const UnitView& unitView) = 0;
    virtual void DrawWidget(const Widget& widget) = 0;
};
