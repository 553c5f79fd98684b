#include "menu_scene/flag.h"

#include "rendering/image.h"
#include "rendering/lit_mesh.h"
#include "utils/assert.h"
#include "utils/math.h"
#include "utils/program_clock.h"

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

void Flag::Render(const LitMesh::Light& light) const
{
    if (!mImage)
        return;
    const float sizeX = static_cast<float>(mScreenSizeX);
    const float sizeY = static_cast<float>(mScreenSizeY);
    const LitMesh::View view = {45.0, sizeX / sizeY, 0.1, 10000.0, -sizeX / 2.0f, sizeY / 2.0f, -EYE_DISTANCE};
    static_assert(sizeof(Vector3) == 3 * sizeof(float), "the points' vectors are read as three floats");
    const LitMesh::Points points = {reinterpret_cast<const float*>(&mPoints[0].position),
                                    reinterpret_cast<const float*>(&mPoints[0].normal),
                                    &mPoints[0].u,
                                    static_cast<int>(sizeof(Point)),
                                    mQuadCorners.data(),
                                    static_cast<int>(mQuadCorners.size())};
    LitMesh::Draw(*mImage, points, view, light);
}
