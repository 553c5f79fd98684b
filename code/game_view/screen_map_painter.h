/*
 * A MapPainter whose tile, picture, unit and widget calls are overridden so that they draw on the
 * screen.
 */
#pragma once

#include "game_view/map_painter.h"

// Draws on the screen.
class ScreenMapPainter : public MapPainter
{
public:
    void BeginTile(int pass, int tileX, int tileY) override;
    void DrawImage(const Image& image, int x, int y, bool flipX, bool flipY, float r, float g, float b,
                   float a) override;
    void DrawUnit(const UnitView& unitView) override;
    void DrawWidget(const Widget& widget) override;
};
