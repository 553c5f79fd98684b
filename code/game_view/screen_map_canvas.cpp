#include "game_view/screen_map_canvas.h"

#include "game_view/unit_view.h"
#include "gui/widget.h"
#include "rendering/image.h"

#include <GL/gl.h>

ScreenMapCanvas::ScreenMapCanvas() : mTexture(0)
{
}

ScreenMapCanvas::~ScreenMapCanvas()
{
    Flush();
}

void ScreenMapCanvas::BeginTile(int, int, int)
{
}

void ScreenMapCanvas::DrawImage(const Image& image, int x, int y, bool flipX, bool flipY, float r, float g, float b,
                                float a)
{
    if (image.GetGLHandle() != mTexture)
    {
        Flush();
        mTexture = image.GetGLHandle();
    }
    for (const DrawnAreas::Area& area : image.GetDrawnAreas())
    {
        const Image::Quad quad = image.GetAreaQuad(area, x, y, flipX, flipY);
        mPositions.insert(mPositions.end(),
                          {quad.left, quad.top, quad.right, quad.top, quad.right, quad.bottom, quad.left, quad.bottom});
        mTexCoords.insert(mTexCoords.end(), {quad.u0, quad.v0, quad.u1, quad.v0, quad.u1, quad.v1, quad.u0, quad.v1});
        for (int corner = 0; corner < 4; ++corner)
            mColours.insert(mColours.end(), {r, g, b, a});
    }
}

void ScreenMapCanvas::DrawUnit(const UnitView& unitView)
{
    unitView.Render(*this);
}

void ScreenMapCanvas::DrawWidget(const Widget& widget)
{
    Flush();
    widget.Render();
}

void ScreenMapCanvas::Flush()
{
    if (mTexture == 0)
        return;
    // The state Image::Render sets for a picture drawn unsmoothed.
    Image::FlushBatch();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, mPositions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, mTexCoords.data());
    glColorPointer(4, GL_FLOAT, 0, mColours.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(mPositions.size() / 2));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    mPositions.clear();
    mTexCoords.clear();
    mColours.clear();
    mTexture = 0;
}
