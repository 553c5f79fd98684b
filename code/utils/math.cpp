#include "utils/math.h"

#include "utils/assert.h"

#include <cmath>
#include <cstdint>

namespace
{
    // The generator's whole state. 0 until seeded.
    uint32_t gRandomSeed = 0;

    const float FULL_TURN = 6.2831855f;

    // Beyond this many turns, subtracting one turn at a time is slow and,
    // once the float's spacing exceeds a turn, no longer changes the value.
    const float FAR_ANGLE = 64.0f * FULL_TURN;
}

void SeedRandom(unsigned int seed)
{
    gRandomSeed = seed;
}

int Random()
{
    gRandomSeed = gRandomSeed * 1103515245u + 12345u;
    return static_cast<int>(gRandomSeed);
}

int RandomBetween(int min, int max)
{
    ASSERT(max >= min);
    const int r = Random();
    // The magnitude is taken unsigned, so the state 0x80000000 gives
    // 2147483648 rather than a negative number.
    const uint32_t magnitude = r < 0 ? 0u - static_cast<uint32_t>(r) : static_cast<uint32_t>(r);
    // 64-bit so that even the widest range cannot overflow; for every range
    // the game uses this is the same arithmetic as 32-bit ints.
    const int64_t span = static_cast<int64_t>(max) - min + 1;
    return static_cast<int>(min + static_cast<int64_t>(magnitude % static_cast<uint64_t>(span)));
}

int SimpleLog2(int input)
{
    ASSERT(input > 0);
    int log = 0;
    while (input > 1)
    {
        input >>= 1;
        ++log;
    }
    return log;
}

int NearestPowerOf2RoundUp(int input)
{
    ASSERT(input <= (1 << 30));
    const int power = 1 << SimpleLog2(input);
    return power == input ? power : power * 2;
}

int Pow(int base, int pow)
{
    ASSERT(pow >= 0);
    // Unsigned, so the wrap-around is defined.
    uint32_t result = 1;
    for (int i = 0; i < pow; ++i)
        result *= static_cast<uint32_t>(base);
    return static_cast<int>(result);
}

float UnwindAngle(float angle)
{
    if (!std::isfinite(angle))
        return 0.0f;
    if (std::fabs(angle) > FAR_ANGLE)
        angle = std::fmod(angle, FULL_TURN);
    while (angle > PI)
        angle -= FULL_TURN;
    while (angle < -PI)
        angle += FULL_TURN;
    return angle;
}

float AngleDist(float a, float b)
{
    return UnwindAngle(b - a);
}

float DegreesToRadians(float degrees)
{
    const float scaled = degrees * PI;
    return scaled / 180.0f;
}

float Sqrt(float value)
{
    return std::sqrt(value);
}

float Sin(float angle)
{
    return std::sin(angle);
}

float Cos(float angle)
{
    return std::cos(angle);
}

float Atan2(float y, float x)
{
    return std::atan2(y, x);
}
