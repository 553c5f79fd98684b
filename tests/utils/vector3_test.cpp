/*
 * Checks Vector3's constructors, setters, arithmetic, length, normalization and cross product
 * against values worked out by hand.
 */
#include "utils/vector3.h"

#include <gtest/gtest.h>

namespace
{
    void ExpectVector(const Vector3& v, float x, float y, float z)
    {
        // EXPECT_FLOAT_EQ allows a few units of rounding in the last place, so results such as
        // 0.6f from a division still match.
        EXPECT_FLOAT_EQ(v.GetX(), x);
        EXPECT_FLOAT_EQ(v.GetY(), y);
        EXPECT_FLOAT_EQ(v.GetZ(), z);
    }
}

TEST(Vector3Test, ConstructionAndSetters)
{
    ExpectVector(Vector3(), 0.0f, 0.0f, 0.0f);
    Vector3 v(1.0f, 2.0f, 3.0f);
    ExpectVector(v, 1.0f, 2.0f, 3.0f);
    v.SetX(4.0f);
    v.SetY(5.0f);
    v.SetZ(6.0f);
    ExpectVector(v, 4.0f, 5.0f, 6.0f);
    v.Set(-1.0f, -2.0f, -3.0f);
    ExpectVector(v, -1.0f, -2.0f, -3.0f);
}

TEST(Vector3Test, Arithmetic)
{
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(0.5f, -1.0f, 4.0f);
    ExpectVector(a + b, 1.5f, 1.0f, 7.0f);
    ExpectVector(a - b, 0.5f, 3.0f, -1.0f);
    ExpectVector(a * 2.0f, 2.0f, 4.0f, 6.0f);
}

TEST(Vector3Test, Length)
{
    const Vector3 v(3.0f, 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.GetLengthSquared(), 25.0f);
    EXPECT_FLOAT_EQ(v.GetLength(), 5.0f);
}

TEST(Vector3Test, Normalized)
{
    ExpectVector(Vector3(3.0f, 0.0f, 4.0f).GetNormalized(), 0.6f, 0.0f, 0.8f);
    // The zero vector normalizes to zero, with no division by its zero length showing in the
    // result.
    ExpectVector(Vector3().GetNormalized(), 0.0f, 0.0f, 0.0f);
}

TEST(Vector3Test, Cross)
{
    ExpectVector(Vector3::Cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), 0.0f, 0.0f, 1.0f);
    ExpectVector(Vector3::Cross(Vector3(0, 1, 0), Vector3(1, 0, 0)), 0.0f, 0.0f, -1.0f);
    // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3). Swapping the operands, as in the line
    // above, flips the sign.
    ExpectVector(Vector3::Cross(Vector3(1, 2, 3), Vector3(4, 5, 6)), -3.0f, 6.0f, -3.0f);
}
