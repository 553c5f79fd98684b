#include "rendering/lit_mesh.h"

#include "rendering/gl_errors.h"
#include "rendering/image.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace
{
    void SetLight(const LitMesh::Light& light)
    {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat globalAmbient[] = {light.ambient, light.ambient, light.ambient, 1.0f};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, globalAmbient);
        const GLfloat none[] = {0.0f, 0.0f, 0.0f, 1.0f};
        const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
        glLightfv(GL_LIGHT0, GL_AMBIENT, none);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_SPECULAR, none);
        // w = 0: a light from far away. Given under the screen's own
        // model-view matrix, before the mesh's is set.
        const GLfloat position[] = {light.directionX, light.directionY, light.directionZ, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
    }

    void SetMaterial()
    {
        const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
        const GLfloat black[] = {0.0f, 0.0f, 0.0f, 1.0f};
        glMaterialfv(GL_FRONT, GL_AMBIENT, white);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
        glMaterialfv(GL_FRONT, GL_SPECULAR, white);
        glMaterialfv(GL_FRONT, GL_EMISSION, black);
        glMaterialf(GL_FRONT, GL_SHININESS, 0.0f);
    }

    void SetTexture(const Image& picture)
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, picture.GetGLHandle());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The mesh's edges lie beyond the screen, so what the sampler does
        // there never shows, and the software renderer samples much faster
        // without a border colour.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The ripples are far too shallow for the mesh to fold over itself
        // on screen, so no depth test is needed; and an opaque picture
        // replaces what is below it, so blending and the alpha test would
        // change nothing. The software renderer then only samples and
        // lights each pixel.
        if (picture.IsOpaque())
        {
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
        }
        else
        {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GREATER, 0.0f);
        }
    }

    void DrawQuads(const LitMesh::Points& points)
    {
        // Each point is sent and lit once, not once for each of the up to
        // four quads around it.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, points.stride, points.positions);
        glNormalPointer(GL_FLOAT, points.stride, points.normals);
        glTexCoordPointer(2, GL_FLOAT, points.stride, points.texCoords);
        glDrawElements(GL_QUADS, points.cornerCount, GL_UNSIGNED_INT, points.quadCorners);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
}

namespace LitMesh
{
    void Draw(const Image& picture, const Points& points, const View& view, const Light& light)
    {
        // Without its texture the mesh would show as a lit white sheet.
        if (picture.IsRefused())
            return;
        Image::FlushBatch();
        SetLight(light);
        SetMaterial();
        SetTexture(picture);
        // The flag's quads wind clockwise as seen: culling would drop them.
        glDisable(GL_CULL_FACE);

        GLint matrixMode = GL_PROJECTION;
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(view.fieldOfView, view.aspect, view.nearZ, view.farZ);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(view.moveX, view.moveY, view.moveZ);

        DrawQuads(points);

        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(matrixMode));
        GLErrors::Check("lit mesh");
    }
}
