#pragma once

// Three floats with the vector arithmetic that cameras and moving objects need.
class Vector3
{
public:
    Vector3() : mX(0.0f), mY(0.0f), mZ(0.0f) {}
    Vector3(float x, float y, float z) : mX(x), mY(y), mZ(z) {}

    float GetX() const { return mX; }
    float GetY() const { return mY; }
    float GetZ() const { return mZ; }
    void SetX(float x) { mX = x; }
    void SetY(float y) { mY = y; }
    void SetZ(float z) { mZ = z; }
    void Set(float x, float y, float z)
    {
        mX = x;
        mY = y;
        mZ = z;
    }

    float GetLengthSquared() const { return mX * mX + mY * mY + mZ * mZ; }
    float GetLength() const;

    // A vector of length exactly 0 has no direction and is returned as it is.
    Vector3 GetNormalized() const;

    Vector3 operator*(float factor) const { return Vector3(mX * factor, mY * factor, mZ * factor); }
    Vector3 operator+(const Vector3& other) const { return Vector3(mX + other.mX, mY + other.mY, mZ + other.mZ); }
    Vector3 operator-(const Vector3& other) const { return Vector3(mX - other.mX, mY - other.mY, mZ - other.mZ); }

    static Vector3 Cross(const Vector3& a, const Vector3& b);

private:
    float mX;
    float mY;
    float mZ;
};
