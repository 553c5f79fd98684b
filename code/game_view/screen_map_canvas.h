#pragma once

#include "game_view/map_canvas.h"

// Draws on the screen. Every picture is held back (Image::RenderHeldBack),
// whatever its tint: pictures in a row that share one texture (those of the
// image cache's atlas, or one picture again and again) go to OpenGL as one
// batch of quads, in the order they were given, at a fraction of the
// software renderer's cost for one draw each.
class ScreenMapCanvas : public MapCanvas
{
public:
    ScreenMapCanvas() = default;

    void BeginTile(int pass, int tileX, int tileY) override;
    void DrawImage(const Image& image, int x, int y, bool flipX, bool flipY, float r, float g, float b,
                   float a) override;
    void DrawUnit(const UnitView& unitView) override;
    void DrawWidget(const Widget& widget) override;

private:
    ScreenMapCanvas(const ScreenMapCanvas&) = delete;
    ScreenMapCanvas& operator=(const ScreenMapCanvas&) = delete;
};
