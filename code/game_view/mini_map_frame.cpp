/*
 * Draws a mini map's black ground and the white frame around the camera's view. The layout turns
 * the camera's scroll offsets, limits and the screen size into a rectangle relative to the widget,
 * which is then shifted to the widget's position.
 */
#include "game_view/mini_map_frame.h"

#include "game_view/camera.h"
#include "game_view/mini_map_layout.h"
#include "rendering/colour.h"
#include "rendering/render_sys.h"
#include "rendering/shapes.h"

void MiniMapFrame::FillBlack(int x, int y, int sizeX, int sizeY)
{
    Shapes::FillRect(x, y, x + sizeX, y + sizeY, Colour(0.0f, 0.0f, 0.0f, 1.0f));
}

void MiniMapFrame::DrawCameraFrame(const MiniMapLayout& layout, const Camera& camera, int x, int y)
{
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    camera.GetConstraints(minX, minY, maxX, maxY);
    const RenderSys* renderSys = RenderSys::GetSingleton();
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // When the camera's limits have no extent, nothing is drawn.
    if (!layout.GetCameraFrame(camera.GetScrollOffsetX(), camera.GetScrollOffsetY(), minX, minY, maxX, maxY,
                               renderSys->GetScreenSizeX(), renderSys->GetScreenSizeY(), left, top, right, bottom))
        return;
    // Pixel centres, so that each line covers exactly one row or column.
    const float l = x + left + 0.5f;
    const float t = y + top + 0.5f;
    const float r = x + right + 0.5f;
    const float b = y + bottom + 0.5f;
    const Colour white;
    // Four lines close the rectangle clockwise from its top-left corner.
    Shapes::DrawLine(l, t, white, r, t, white);
    Shapes::DrawLine(r, t, white, r, b, white);
    Shapes::DrawLine(r, b, white, l, b, white);
    Shapes::DrawLine(l, b, white, l, t, white);
}
