#include "rendering/shapes.h"

#include "rendering/colour.h"
#include "rendering/image.h"

#include <GL/gl.h>

namespace
{
    // Blending is switched on here, not assumed from an earlier picture: a
    // shape drawn before any picture would otherwise cover the screen even
    // at alpha 0.
    void BeginShape()
    {
        Image::FlushBatch();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_TEXTURE_2D);
    }

    void EndShape()
    {
        glEnable(GL_TEXTURE_2D);
    }

    void SetColour(const Colour& colour)
    {
        glColor4f(colour.r, colour.g, colour.b, colour.a);
    }
}

namespace Shapes
{
    void FillRect(int left, int top, int right, int bottom, const Colour& colour)
    {
        BeginShape();
        SetColour(colour);
        glBegin(GL_QUADS);
        glVertex2i(left, top);
        glVertex2i(right, top);
        glVertex2i(right, bottom);
        glVertex2i(left, bottom);
        glEnd();
        EndShape();
    }

    void DrawLine(float x0, float y0, const Colour& colour0, float x1, float y1, const Colour& colour1)
    {
        BeginShape();
        glBegin(GL_LINES);
        SetColour(colour0);
        glVertex2f(x0, y0);
        SetColour(colour1);
        glVertex2f(x1, y1);
        glEnd();
        EndShape();
    }
}
