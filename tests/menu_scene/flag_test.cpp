/*
 * Tests the menu scene's waving flag mesh: the grid layout, the bounds rule of GetPoint, the
 * wave's z displacement, the normals, and smooth motion after a very long run. The fixture gives
 * Flag a clock that returns gNow, so each case sets the time before Update and compares the result
 * with FullWave's formula.
 */
#include "menu_scene/flag.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Milliseconds, per the clock comment below; the cases set it before each Update.
    double gNow = 0.0;

    double TestClock()
    {
        return gNow;
    }

    // The displacement the wave gives column i, row j at full strength.
    double FullWave(double t, int i, int j, int nx, int ny)
    {
        // At t = 0 and i = j = 0 this gives 20 sin 0 + 5 cos 0 = 5. The largest size is 25, the
        // bound checked below.
        return 20.0 * std::sin(t / 200.0 - 15.0 * i / nx) + 5.0 * std::cos(t / 250.0 + 6.0 * j / ny);
    }

    // The times run up to 9.7e7 ms, about 27 hours.
    const double TIMES[] = {0.0, 16.0, 777.0, 12345.0, 1e6, 9.7e7};
}

class FlagTest : public ::testing::Test
{
protected:
    FlagTest() { Flag::SetClock(TestClock); }
    // The clock is set back to nullptr when each test ends.
    ~FlagTest() override { Flag::SetClock(nullptr); }
};

TEST_F(FlagTest, GridSpansTheScreenRowByRowFromTheTopLeft)
{
    struct Case
    {
        int nx, ny;
    };
    // Cases cover the smallest grid (2 by 2) and a grid that is not square. In the 5 by 9 grid,
    // point (2, 4) gets u = v = 0.5, x = 512 and y = -384.
    for (const Case& c : {Case{2, 2}, Case{33, 33}, Case{5, 9}})
    {
        // Without a picture the texture spans the whole 0..1.
        Flag flag(c.nx, c.ny, nullptr, 1024, 768);
        for (int j = 0; j < c.ny; ++j)
        {
            for (int i = 0; i < c.nx; ++i)
            {
                const Flag::Point& point = flag.GetPoint(i, j);
                EXPECT_FLOAT_EQ(point.u, static_cast<float>(i) / (c.nx - 1));
                EXPECT_FLOAT_EQ(point.v, static_cast<float>(j) / (c.ny - 1));
                EXPECT_FLOAT_EQ(point.restPosition.GetX(), 1024.0f * i / (c.nx - 1));
                EXPECT_FLOAT_EQ(point.restPosition.GetY(), -768.0f * j / (c.ny - 1));
                EXPECT_EQ(point.restPosition.GetZ(), 0.0f);
                EXPECT_EQ(point.position.GetY(), point.restPosition.GetY());
            }
        }
        const Flag::Point& last = flag.GetPoint(c.nx - 1, c.ny - 1);
        EXPECT_EQ(last.position.GetX(), 1024.0f);
        EXPECT_EQ(last.position.GetY(), -768.0f);
    }
}

TEST_F(FlagTest, PointOutsideTheGridIsABrokenRule)
{
    Flag flag(33, 17, nullptr, 1024, 768);
    // Both the const and the non-const GetPoint must stop with this assertion text.
    const char* message = "failed assertion `i >= 0 && i < mNumPointsX && j >= 0 && j < mNumPointsY'";
    EXPECT_DEATH(flag.GetPoint(-1, 0), message);
    EXPECT_DEATH(flag.GetPoint(33, 0), message);
    EXPECT_DEATH(flag.GetPoint(0, 17), message);
    const Flag& constFlag = flag;
    EXPECT_DEATH(constFlag.GetPoint(0, -1), message);
}

// The pole column 0 stays at z = 0, column (n-1)/4 gets half the wave, and from column (n-1)/2 on
// the full wave. With n = 33 that is half at column 8 and full from column 16 to 32. Across all
// columns, x never moves.
TEST_F(FlagTest, WaveLeavesThePoleAndGrowsToFullStrengthAtTheMiddle)
{
    for (int n : {33, 9, 129})
    {
        Flag flag(n, n, nullptr, 1024, 768);
        for (double t : TIMES)
        {
            gNow = t;
            flag.Update(0.016f);
            for (int j = 0; j < n; ++j)
            {
                EXPECT_EQ(flag.GetPoint(0, j).position.GetZ(), 0.0f);
                EXPECT_NEAR(flag.GetPoint((n - 1) / 4, j).position.GetZ(), FullWave(t, (n - 1) / 4, j, n, n) / 2.0,
                            1e-4);
                for (int i = (n - 1) / 2; i < n; ++i)
                    EXPECT_NEAR(flag.GetPoint(i, j).position.GetZ(), FullWave(t, i, j, n, n), 1e-4);
                for (int i = 0; i < n; ++i)
                {
                    EXPECT_LE(std::fabs(flag.GetPoint(i, j).position.GetZ()), 25.0f);
                    EXPECT_EQ(flag.GetPoint(i, j).position.GetX(), flag.GetPoint(i, j).restPosition.GetX());
                }
            }
        }
    }
}

TEST_F(FlagTest, NormalsFaceTheViewerAndLeanAwayFromTheSlope)
{
    const int n = 33;
    Flag flag(n, n, nullptr, 1024, 768);
    // Before any Update the flag is flat, so every normal points straight at the viewer.
    flag.CalcNormals();
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ(flag.GetPoint(i, j).normal.GetZ(), 1.0f);
    for (double t : TIMES)
    {
        gNow = t;
        flag.Update(0.016f);
        for (int k = 0; k < n; ++k)
        {
            // The last column and the last row have no right or lower neighbour, so they keep (0,
            // 0, 1).
            for (const Flag::Point* edge : {&flag.GetPoint(n - 1, k), &flag.GetPoint(k, n - 1)})
            {
                EXPECT_EQ(edge->normal.GetX(), 0.0f);
                EXPECT_EQ(edge->normal.GetY(), 0.0f);
                EXPECT_EQ(edge->normal.GetZ(), 1.0f);
            }
        }
        for (int j = 0; j + 1 < n; ++j)
        {
            for (int i = 0; i + 1 < n; ++i)
            {
                const Flag::Point& point = flag.GetPoint(i, j);
                const float rightRise = flag.GetPoint(i + 1, j).position.GetZ() - point.position.GetZ();
                const float downRise = flag.GetPoint(i, j + 1).position.GetZ() - point.position.GetZ();
                // The grid spacing: 32 px across and 24 px down for n = 33.
                const float dx = 1024.0f / (n - 1);
                const float dy = 768.0f / (n - 1);
                // The normal of the plane through the point and its right and
                // lower neighbours: (-dy rightRise, dx downRise, dx dy).
                const float length = std::sqrt(dy * dy * rightRise * rightRise + dx * dx * downRise * downRise +
                                               dx * dx * dy * dy);
                EXPECT_NEAR(point.normal.GetX(), -dy * rightRise / length, 1e-4f);
                EXPECT_NEAR(point.normal.GetY(), dx * downRise / length, 1e-4f);
                EXPECT_NEAR(point.normal.GetZ(), dx * dy / length, 1e-4f);
            }
        }
    }
}

TEST_F(FlagTest, WaveKeepsMovingSmoothlyAfterTheProgramHasRunForDays)
{
    // After about 37 hours a float of the millisecond clock moves in steps
    // of 8 ms, and after 74 hours of 16 ms: a whole frame.
    const int n = 33;
    Flag flag(n, n, nullptr, 1024, 768);
    // Starts at 37 hours, 80 hours and 40 days, then a 3 ms step. The change must match the
    // double-precision formula, so the wave cannot be computed from a float of the raw clock.
    for (double start : {37.0 * 3600e3, 80.0 * 3600e3, 40.0 * 24 * 3600e3})
    {
        gNow = start;
        flag.Update(0.016f);
        const float before = flag.GetPoint(n - 1, 0).position.GetZ();
        gNow = start + 3.0;
        flag.Update(0.016f);
        const float after = flag.GetPoint(n - 1, 0).position.GetZ();
        const double expected = FullWave(start + 3.0, n - 1, 0, n, n) - FullWave(start, n - 1, 0, n, n);
        // Makes sure the expected change is big enough that a frozen wave would fail.
        ASSERT_GT(std::fabs(expected), 0.01);
        EXPECT_NEAR(after - before, expected, 1e-4) << start;
    }
}
