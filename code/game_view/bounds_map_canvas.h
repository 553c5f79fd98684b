#pragma once

#include "game_view/map_canvas.h"

// Draws nothing: keeps the screen rectangle that the pictures given to it
// would cover. The battle view learns so where its moving pictures (units,
// tile indicators) land, to draw only there afresh over a copy of the rest.
class BoundsMapCanvas : public MapCanvas
{
public:
    // Screen pixels; the right and bottom edges lie just outside.
    struct Area
    {
        int left;
        int top;
        int right;
        int bottom;
    };

    BoundsMapCanvas();

    void BeginTile(int pass, int tileX, int tileY) override;
    void DrawImage(const Image& image, int x, int y, bool flipX, bool flipY, float r, float g, float b,
                   float a) override;
    void DrawUnit(const UnitView& unitView) override;
    void DrawWidget(const Widget& widget) override;

    bool IsEmpty() const { return mEmpty; }
    // What was drawn since the last Reset; meaningless while empty.
    const Area& GetArea() const { return mArea; }
    void Reset() { mEmpty = true; }

    static bool Overlap(const Area& a, const Area& b);
    static Area Join(const Area& a, const Area& b);

private:
    void Add(int x, int y, int sizeX, int sizeY);

    bool mEmpty;
    Area mArea;
};
