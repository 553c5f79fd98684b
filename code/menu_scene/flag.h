#pragma once

#include "rendering/lit_mesh.h"
#include "utils/vector3.h"

#include <vector>

class Image;

// The allied flag that fills the screen behind the menus: a grid of points
// textured with the flag picture, rippled in depth by two travelling waves
// and drawn lit, in perspective.
//
// The flag's own space has x to the right, y up and z towards the viewer;
// it spans x 0 to the screen width and y 0 to minus the screen height, row 0
// at the top, column 0 (the pole side, which never moves) at the left.
class Flag
{
public:
    struct Point
    {
        Point() : u(0.0f), v(0.0f) {}

        float u;
        float v;
        Vector3 restPosition;
        Vector3 position;
        Vector3 normal;
    };

    // Milliseconds since the program started.
    typedef double (*Clock)();

    // At least 2 points each way. Without a picture the flag is not drawn.
    Flag(int numPointsX, int numPointsY, const Image* image, int screenSizeX, int screenSizeY);

    void Update(float dt);
    // Lit by the light; leaves lighting and the depth test off, blending
    // and the alpha test on (as pictures leave them), and the matrices and
    // matrix mode as it found them.
    void Render(const LitMesh::Light& light) const;

    bool HasImage() const { return mImage != nullptr; }
    int GetNumPointsX() const { return mNumPointsX; }
    int GetNumPointsY() const { return mNumPointsY; }
    Point& GetPoint(int i, int j);
    const Point& GetPoint(int i, int j) const;

    // The wave follows the clock, not the frame time, so that scenes made
    // one after the other go on with the same motion.
    void Wave(float dt);
    void CalcNormals();

    // Tests set the clock that the wave reads; null restores the program's.
    static void SetClock(Clock clock);

private:
    int mNumPointsX;
    int mNumPointsY;
    int mScreenSizeX;
    int mScreenSizeY;
    std::vector<Point> mPoints;
    const Image* mImage;
    // The wave across the width depends on the column only: its strength
    // per column, and this frame's displacement per column.
    std::vector<double> mColumnWeights;
    std::vector<double> mColumnWaves;
    // The points' indices, four for each quad of the grid.
    std::vector<unsigned int> mQuadCorners;
};
