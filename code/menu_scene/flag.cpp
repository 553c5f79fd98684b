#include "menu_scene/flag.h"

#include "rendering/gl_errors.h"
#include "rendering/image.h"
#include "utils/assert.h"
#include "utils/math.h"
#include "utils/program_clock.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace
{
    // The millisecond clock read as a double: a float of it holds whole
    // milliseconds only up to 2^24 ms (4.7 hours) and moves in whole-frame
    // steps after about 37 hours, which makes the flag stutter.
    double ProgramTime()
    {
        return static_cast<double>(ProgramClock::GetTicks());
    }

    Flag::Clock gClock = ProgramTime;

    // The eye looks at the flag's centre from this far: the 45-degree view
    // then shows about 704 units of height, so the flag overfills the
    // screen on every side even where it ripples away.
    const float EYE_DISTANCE = 850.0f;
}

Flag::Flag(int numPointsX, int numPointsY, const Image* image, int screenSizeX, int screenSizeY)
    : mNumPointsX(numPointsX), mNumPointsY(numPointsY), mScreenSizeX(screenSizeX), mScreenSizeY(screenSizeY),
      mImage(image)
{
    ASSERT(numPointsX >= 2 && numPointsY >= 2);
    const float scaleU = image ? image->GetScaleU() : 1.0f;
    const float scaleV = image ? image->GetScaleV() : 1.0f;
    const float left = image ? image->GetTexCoordLeft() : 0.0f;
    const float top = image ? image->GetTexCoordTop() : 0.0f;
    const float lastX = static_cast<float>(numPointsX - 1);
    const float lastY = static_cast<float>(numPointsY - 1);
    mPoints.resize(static_cast<size_t>(numPointsX) * numPointsY);
    mColumnWaves.resize(numPointsX);
    mColumnWeights.resize(numPointsX);
    for (int i = 0; i < numPointsX; ++i)
    {
        // Nothing at the pole, full strength from the middle on.
        mColumnWeights[i] = Clamped(0.0, 2.0 * i / (numPointsX - 1.0), 1.0);
    }
    for (int j = 0; j < numPointsY; ++j)
    {
        for (int i = 0; i < numPointsX; ++i)
        {
            Point& point = GetPoint(i, j);
            point.u = left + i / lastX * scaleU;
            point.v = top + j / lastY * scaleV;
            point.restPosition.Set(i * screenSizeX / lastX, -screenSizeY * j / lastY, 0.0f);
            point.position = point.restPosition;
        }
    }
    // Each quad's corners from its top-left, clockwise as seen.
    for (int j = 0; j + 1 < numPointsY; ++j)
    {
        for (int i = 0; i + 1 < numPointsX; ++i)
        {
            const unsigned int topLeft = static_cast<unsigned int>(j * numPointsX + i);
            const unsigned int bottomLeft = topLeft + static_cast<unsigned int>(numPointsX);
            mQuadCorners.insert(mQuadCorners.end(), {topLeft, topLeft + 1, bottomLeft + 1, bottomLeft});
        }
    }
}

Flag::Point& Flag::GetPoint(int i, int j)
{
    ASSERT(i >= 0 && i < mNumPointsX && j >= 0 && j < mNumPointsY);
    return mPoints[static_cast<size_t>(j) * mNumPointsX + i];
}

const Flag::Point& Flag::GetPoint(int i, int j) const
{
    ASSERT(i >= 0 && i < mNumPointsX && j >= 0 && j < mNumPointsY);
    return mPoints[static_cast<size_t>(j) * mNumPointsX + i];
}

void Flag::SetClock(Clock clock)
{
    gClock = clock ? clock : ProgramTime;
}

void Flag::Update(float dt)
{
    Wave(dt);
    CalcNormals();
}

void Flag::Wave(float)
{
    const double t = gClock();
    const double nx = mNumPointsX;
    const double ny = mNumPointsY;
    // One sine per column and one cosine per row instead of both per point.
    for (int i = 0; i < mNumPointsX; ++i)
        mColumnWaves[i] = 20.0 * std::sin(t / 200.0 - 15.0 * i / nx);
    for (int j = 0; j < mNumPointsY; ++j)
    {
        const double rowWave = 5.0 * std::cos(t / 250.0 + 6.0 * j / ny);
        Point* row = &mPoints[static_cast<size_t>(j) * mNumPointsX];
        for (int i = 0; i < mNumPointsX; ++i)
        {
            const double z = row[i].restPosition.GetZ() + (mColumnWaves[i] + rowWave) * mColumnWeights[i];
            row[i].position.SetZ(static_cast<float>(z));
        }
    }
}

void Flag::CalcNormals()
{
    const Vector3 facingViewer(0.0f, 0.0f, 1.0f);
    const size_t nx = static_cast<size_t>(mNumPointsX);
    for (int j = 0; j < mNumPointsY; ++j)
    {
        Point* row = &mPoints[static_cast<size_t>(j) * nx];
        const bool lastRow = j == mNumPointsY - 1;
        for (size_t i = 0; i < nx; ++i)
        {
            Point& point = row[i];
            if (lastRow || i == nx - 1)
            {
                point.normal = facingViewer;
                continue;
            }
            // Scaling the two edges does not turn their cross product, so
            // the edges need no normalising of their own: one square root a
            // point instead of three, in the frame time of every menu.
            const Vector3 down = row[i + nx].position - point.position;
            const Vector3 right = row[i + 1].position - point.position;
            point.normal = Vector3::Cross(down, right).GetNormalized();
        }
    }
}

void Flag::Render() const
{
    if (!mImage)
        return;
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat black[] = {0.0f, 0.0f, 0.0f, 1.0f};
    Image::FlushBatch();
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialfv(GL_FRONT, GL_EMISSION, black);
    glMaterialf(GL_FRONT, GL_SHININESS, 0.0f);

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mImage->GetGLHandle());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The flag's edges lie beyond the screen, so what the sampler does there
    // never shows, and the software renderer samples much faster without a
    // border colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The ripples are far too shallow for the cloth to fold over itself on
    // screen, so no depth test is needed; and an opaque flag replaces what
    // is below it, so blending and the alpha test would change nothing. The
    // software renderer then only samples and lights each pixel.
    if (mImage->IsOpaque())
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
    // The quads wind clockwise as seen; culling would drop them.
    glDisable(GL_CULL_FACE);

    GLint matrixMode = GL_PROJECTION;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    const float sizeX = static_cast<float>(mScreenSizeX);
    const float sizeY = static_cast<float>(mScreenSizeY);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, sizeX / sizeY, 0.1, 10000.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(-sizeX / 2.0f, sizeY / 2.0f, -EYE_DISTANCE);

    // Each point is sent and lit once, not once for each of the up to four
    // quads around it.
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "the points' vectors are read as three floats");
    const GLsizei stride = sizeof(Point);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, &mPoints[0].position);
    glNormalPointer(GL_FLOAT, stride, &mPoints[0].normal);
    glTexCoordPointer(2, GL_FLOAT, stride, &mPoints[0].u);
    glDrawElements(GL_QUADS, static_cast<GLsizei>(mQuadCorners.size()), GL_UNSIGNED_INT, mQuadCorners.data());
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);

    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(matrixMode);
    GLErrors::Check("flag");
}
