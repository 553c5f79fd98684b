#pragma once

// Small math helpers and the program's one pseudo-random generator.
//
// The generator is shared by everything that draws random numbers: battles,
// the computer opponent and the decorations of the screens. Both computers of
// a network match seed it with the same value and then make the same draws in
// the same order, so its arithmetic must stay bit-for-bit as it is.

const float PI = 3.1415927f;

void SeedRandom(unsigned int seed);

// Advances the generator and returns its whole new state.
int Random();

// An int in [min, max], both ends included. Requires max >= min.
int RandomBetween(int min, int max);

// floor(log2(input)); requires input > 0.
int SimpleLog2(int input);

// The smallest power of two not below the input; requires 0 < input <= 2^30.
int NearestPowerOf2RoundUp(int input);

// base to the power pow with 32-bit wrap-around; requires pow >= 0.
int Pow(int base, int pow);

// The angle brought into [-PI, PI]. A non-finite angle has no direction and
// gives 0, so a bad value cannot hang a moving object or the camera.
float UnwindAngle(float angle);

// The signed turn from a to b, in [-PI, PI].
float AngleDist(float a, float b);

float DegreesToRadians(float degrees);

float Sqrt(float value);
float Sin(float angle);
float Cos(float angle);
float Atan2(float y, float x);

template <typename T>
inline T Min(T a, T b)
{
    return a < b ? a : b;
}

template <typename T>
inline T Max(T a, T b)
{
    return b < a ? a : b;
}

template <typename T>
inline T Abs(T a)
{
    return a < 0 ? -a : a;
}

// The value is the middle argument.
template <typename T>
inline T Clamped(T min, T value, T max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}
