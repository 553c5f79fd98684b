/*
 * Grows one rectangle around everything that would be drawn: images and widgets add their own
 * bounds, and a unit is measured by letting it render into this canvas, so its pictures arrive
 * through DrawImage.
 */
#include "game_view/bounds_map_canvas.h"

#include "game_view/unit_view.h"
#include "gui/widget.h"
#include "rendering/image.h"
#include "utils/math.h"

BoundsMapCanvas::BoundsMapCanvas() : mEmpty(true), mArea{0, 0, 0, 0}
{
}

void BoundsMapCanvas::BeginTile(int, int, int)
{
}

void BoundsMapCanvas::DrawImage(const Image& image, int x, int y, bool, bool, float, float, float, float)
{
    // Flipping keeps a picture within its rectangle.
    Add(x, y, image.GetSizeX(), image.GetSizeY());
}

void BoundsMapCanvas::DrawUnit(const UnitView& unitView)
{
    unitView.Render(*this);
}

void BoundsMapCanvas::DrawWidget(const Widget& widget)
{
    Add(widget.GetX(), widget.GetY(), widget.GetSizeX(), widget.GetSizeY());
}

void BoundsMapCanvas::Add(int x, int y, int sizeX, int sizeY)
{
    // Zero or negative sizes add nothing, so an empty picture neither starts the area nor widens
    // it.
    if (sizeX <= 0 || sizeY <= 0)
        return;
    const Area area = {x, y, x + sizeX, y + sizeY};
    // The first rectangle after construction or Reset replaces the stale area rather than joining
    // it; for example, a 32 by 32 image at (10, 20) gives {10, 20, 42, 52}.
    mArea = mEmpty ? area : Join(mArea, area);
    mEmpty = false;
}

bool BoundsMapCanvas::Overlap(const Area& a, const Area& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

BoundsMapCanvas::Area BoundsMapCanvas::Join(const Area& a, const Area& b)
{
    return {Min(a.left, b.left), Min(a.top, b.top), Max(a.right, b.right), Max(a.bottom, b.bottom)};
}
