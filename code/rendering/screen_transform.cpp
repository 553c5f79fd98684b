#include "rendering/screen_transform.h"

#include "rendering/image.h"

#include <GL/gl.h>

namespace
{
    // Runs the change on the model-view matrix, leaving selected whichever
    // matrix was (the display keeps the projection selected).
    template <typename Change>
    void ChangeModelView(Change change)
    {
        GLint mode = GL_MODELVIEW;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glMatrixMode(GL_MODELVIEW);
        change();
        glMatrixMode(static_cast<GLenum>(mode));
    }
}

ScreenTransform::ScreenTransform(float moveX, float moveY, float scale)
{
    // Pictures held back are drawn where they were drawn, before it.
    Image::FlushBatch();
    ChangeModelView([&] {
        glPushMatrix();
        glTranslatef(moveX, moveY, 0.0f);
        glScalef(scale, scale, 1.0f);
    });
}

ScreenTransform::~ScreenTransform()
{
    // And those held back under it, under it.
    Image::FlushBatch();
    ChangeModelView([] { glPopMatrix(); });
}
