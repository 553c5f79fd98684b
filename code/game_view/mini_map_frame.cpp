#include "game_view/mini_map_frame.h"

#include "game_view/camera.h"
#include "game_view/mini_map_layout.h"
#include "rendering/image.h"
#include "rendering/render_sys.h"

#include <GL/gl.h>

void MiniMapFrame::FillBlack(int x, int y, int sizeX, int sizeY)
{
    Image::FlushBatch();
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex2i(x, y);
    glVertex2i(x, y + sizeY);
    glVertex2i(x + sizeX, y + sizeY);
    glVertex2i(x + sizeX, y);
    glEnd();
    glEnable(GL_TEXTURE_2D);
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
    if (!layout.GetCameraFrame(camera.GetScrollOffsetX(), camera.GetScrollOffsetY(), minX, minY, maxX, maxY,
                               renderSys->GetScreenSizeX(), renderSys->GetScreenSizeY(), left, top, right, bottom))
        return;
    // Pixel centres, so that each line covers exactly one row or column.
    const float l = x + left + 0.5f;
    const float t = y + top + 0.5f;
    const float r = x + right + 0.5f;
    const float b = y + bottom + 0.5f;
    Image::FlushBatch();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_LINES);
    glVertex2f(l, t);
    glVertex2f(r, t);
    glVertex2f(r, t);
    glVertex2f(r, b);
    glVertex2f(r, b);
    glVertex2f(l, b);
    glVertex2f(l, b);
    glVertex2f(l, t);
    glEnd();
    glEnable(GL_TEXTURE_2D);
}
