/*
 * Vector3's length through Sqrt, normalisation by dividing each component, and the cross product.
 */
#include "utils/vector3.h"

#include "utils/math.h"

float Vector3::GetLength() const
{
    return Sqrt(GetLengthSquared());
}

Vector3 Vector3::GetNormalized() const
{
    const float length = GetLength();
    if (length == 0.0f)
        return *this;
    return Vector3(mX / length, mY / length, mZ / length);
}

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b)
{
    // For example, Cross((1,0,0), (0,1,0)) gives (0,0,1).
    return Vector3(a.mY * b.mZ - a.mZ * b.mY, a.mZ * b.mX - a.mX * b.mZ, a.mX * b.mY - a.mY * b.mX);
}
