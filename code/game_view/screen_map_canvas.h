#pragma once

#include "game_view/map_canvas.h"

#include <vector>

// Draws on the screen. Pictures in a row that share one texture (those of
// the image cache's atlas, or one picture again and again) go to OpenGL as
// one batch of quads, in the order they were given: the same picture as one
// draw each, at a fraction of the software renderer's cost per draw. Nothing is
// sent to OpenGL while a batch gathers, so pictures may still be loaded
// meanwhile.
class ScreenMapCanvas : public MapCanvas
{
public:
    ScreenMapCanvas();
    ~ScreenMapCanvas() override;

    void BeginTile(int pass, int tileX, int tileY) override;
    void DrawImage(const Image& image, int x, int y, bool flipX, bool flipY, float r, float g, float b,
                   float a) override;
    void DrawUnit(const UnitView& unitView) override;
    void DrawWidget(const Widget& widget) override;

    // Sends the batch waiting, if any.
    void Flush();

private:
    ScreenMapCanvas(const ScreenMapCanvas&) = delete;
    ScreenMapCanvas& operator=(const ScreenMapCanvas&) = delete;

    // The batch being gathered: its texture (0 when none), and per corner
    // the position, the texture coordinates and the tint.
    unsigned int mTexture;
    std::vector<float> mPositions;
    std::vector<float> mTexCoords;
    std::vector<float> mColours;
};
