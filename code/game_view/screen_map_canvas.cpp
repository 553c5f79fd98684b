/*
 * Passes each canvas call to the screen: pictures go to the held-back renderer, units draw
 * themselves back onto this canvas, and widgets render themselves.
 */
#include "game_view/screen_map_canvas.h"

#include "game_view/unit_view.h"
#include "gui/widget.h"
#include "rendering/image.h"

void ScreenMapCanvas::BeginTile(int, int, int)
{
}

void ScreenMapCanvas::DrawImage(const Image& image, int x, int y, bool flipX, bool flipY, float r, float g, float b,
                                float a)
{
    image.RenderHeldBack(x, y, flipX, flipY, r, g, b, a);
}

void ScreenMapCanvas::DrawUnit(const UnitView& unitView)
{
    unitView.Render(*this);
}

void ScreenMapCanvas::DrawWidget(const Widget& widget)
{
    widget.Render();
}
