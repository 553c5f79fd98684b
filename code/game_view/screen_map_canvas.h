#pragma once

#include "game_view/map_canvas.h"

// Draws on the screen.
class ScreenMapCanvas : public MapCanvas
{
public:
    void BeginTile(int pass, int tileX, int tileY) override;
    void DrawImage(const Image& image, int x, int y, bool flipX, bool flipY, float r, float g, float b,
                   float a) override;
    void DrawUnit(const UnitView& unitView) override;
    void DrawWidget(const Widget& widget) override;
};
