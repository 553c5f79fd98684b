/*
 * Tests the math helpers. It covers the seeded Random generator, and RandomBetween on known draws
 * and on the one state whose magnitude overflows an int. It also checks SimpleLog2,
 * NearestPowerOf2RoundUp and Pow with their wrapping and assertions, the Min, Max, Abs and Clamped
 * templates, and the angle helpers. The generator's state is global, so every test that draws
 * reseeds it first and does not depend on test order.
 */
#include "utils/math.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
    // Seeding with this value makes the next Random() land on the state
    // 0x80000000, the one state whose magnitude does not fit a signed int.
    const unsigned int SEED_BEFORE_INT_MIN = 0x7C77A683u;

    // memcpy reads the float's bytes as an integer without breaking aliasing rules.
    uint32_t FloatBits(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        return bits;
    }
}

TEST(RandomTest, SequenceAfterSeedZero)
{
    SeedRandom(0);
    // The first draw after seed 0 is 12345, and the rest fix the exact sequence, so any change to
    // the generator shows.
    const std::vector<int> expected = {12345, -740551042, -1492899873, -698016724, 229283573, -1038148470};
    for (int value : expected)
        EXPECT_EQ(Random(), value);
}

TEST(RandomTest, SeedingRestartsTheSequence)
{
    SeedRandom(1234);
    const int first = Random();
    const int second = Random();
    SeedRandom(1234);
    EXPECT_EQ(Random(), first);
    EXPECT_EQ(Random(), second);
}

TEST(RandomTest, SeedReachingIntMinIsTheStateUsedBelow)
{
    SeedRandom(SEED_BEFORE_INT_MIN);
    // Random gives that state as a signed int, which is INT_MIN. The RandomBetween tests below
    // rely on reaching it.
    EXPECT_EQ(Random(), INT_MIN);
}

TEST(RandomBetweenTest, KnownDrawsFromSeed)
{
    struct Case
    {
        int min;
        int max;
        std::vector<int> expected;
    };
    // Both ranges restart from seed 42, so they map the same underlying draws. Each result lies
    // within min and max inclusive.
    const Case cases[] = {
        {1, 100, {22, 85, 96, 43, 14, 17, 16, 83}},
        {-50, 50, {6, 18, 22, 11, -4, 22, -32, -23}},
    };
    for (const Case& c : cases)
    {
        SeedRandom(42);
        for (int value : c.expected)
            EXPECT_EQ(RandomBetween(c.min, c.max), value) << c.min << ".." << c.max;
    }
}

TEST(RandomBetweenTest, NegativeDrawUsesItsMagnitude)
{
    // The second state is -740551042; 740551042 mod 100 is 42.
    SeedRandom(0);
    // This first call only moves the state past 12345.
    RandomBetween(1, 100);
    EXPECT_EQ(RandomBetween(1, 100), 43);
}

TEST(RandomBetweenTest, StateIntMinUsesUnsignedMagnitude)
{
    struct Case
    {
        int min;
        int max;
        int expected; // min + 2147483648 mod span
    };
    // Worked cases: 2147483648 mod 10 is 8, giving 8 for 0..9, and mod 11 it is 2, giving -5 + 2 =
    // -3. For INT_MIN..INT_MAX the span is 2^32, so the result is INT_MIN + 2^31, which is 0. A
    // single-value range still gives its one value.
    const Case cases[] = {
        {0, 9, 8},
        {-5, 5, -3},
        {1, 100, 49},
        {0, 100, 34},
        {7, 7, 7},
        {INT_MIN, INT_MAX, 0},
    };
    for (const Case& c : cases)
    {
        SeedRandom(SEED_BEFORE_INT_MIN);
        const int value = RandomBetween(c.min, c.max);
        EXPECT_EQ(value, c.expected) << c.min << ".." << c.max;
        EXPECT_GE(value, c.min);
        EXPECT_LE(value, c.max);
    }
}

TEST(RandomBetweenTest, SingleValueRangeStillAdvancesTheState)
{
    SeedRandom(0);
    // Even a range of one value takes a draw, so the next Random is the second value of the seed-0
    // sequence.
    EXPECT_EQ(RandomBetween(5, 5), 5);
    EXPECT_EQ(Random(), -740551042);
}

TEST(RandomBetweenTest, StaysInsideRange)
{
    SeedRandom(99);
    for (int i = 0; i < 10000; ++i)
    {
        const int value = RandomBetween(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
    }
}

TEST(RandomBetweenDeathTest, ReversedRangeStops)
{
    // Reversed bounds are not swapped; they stop the process.
    EXPECT_DEATH(RandomBetween(2, 1), "math\\.cpp:[0-9]+: failed assertion `max >= min'");
}

TEST(IntegerHelpersTest, SimpleLog2)
{
    // Rounds down: 3 gives 1, 1023 gives 9, and INT_MAX, just below 2^31, gives 30.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {1023, 9}, {1024, 10}, {INT_MAX, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(SimpleLog2(c.first), c.second) << c.first;
}

TEST(IntegerHelpersTest, NearestPowerOf2RoundUp)
{
    // Powers of two stay as they are, and 65 rounds up to 128.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}, {1 << 30, 1 << 30}};
    for (const auto& c : cases)
        EXPECT_EQ(NearestPowerOf2RoundUp(c.first), c.second) << c.first;
}

TEST(IntegerHelpersTest, PowWrapsAt32Bits)
{
    EXPECT_EQ(Pow(7, 0), 1);
    EXPECT_EQ(Pow(0, 0), 1);
    EXPECT_EQ(Pow(2, 10), 1024);
    EXPECT_EQ(Pow(-3, 3), -27);
    // Results wrap modulo 2^32 as 32-bit integers, so 2^31 lands on INT_MIN and 2^32 on 0. Zero to
    // the power zero is 1.
    EXPECT_EQ(Pow(2, 31), INT_MIN);
    EXPECT_EQ(Pow(2, 32), 0);
    EXPECT_EQ(Pow(10, 10), 1410065408); // 10^10 mod 2^32
}

TEST(IntegerHelpersDeathTest, BrokenArgumentsStop)
{
    // SimpleLog2 rejects zero and Pow rejects a negative exponent, each through an assertion.
    EXPECT_DEATH(SimpleLog2(0), "failed assertion `input > 0'");
    EXPECT_DEATH(Pow(2, -1), "failed assertion `pow >= 0'");
}

TEST(TemplatesTest, MinMaxAbsClamped)
{
    EXPECT_EQ(Min(3, -2), -2);
    EXPECT_EQ(Min(4u, 9u), 4u);
    EXPECT_FLOAT_EQ(Min(1.5f, 2.5f), 1.5f);
    EXPECT_EQ(Max(3, -2), 3);
    EXPECT_FLOAT_EQ(Max(1.5f, 2.5f), 2.5f);
    EXPECT_EQ(Abs(-7), 7);
    EXPECT_EQ(Abs(7), 7);
    EXPECT_FLOAT_EQ(Abs(-0.25f), 0.25f);
    // Clamped takes the lower bound, the value and the upper bound, in that order.
    EXPECT_EQ(Clamped(0, 15, 10), 10);
    EXPECT_EQ(Clamped(0, -3, 10), 0);
    EXPECT_EQ(Clamped(0, 4, 10), 4);
    EXPECT_FLOAT_EQ(Clamped(0.0f, 1.7f, 1.0f), 1.0f);
}

TEST(AngleTest, PiHasItsExactBits)
{
    // Bit patterns are compared because EXPECT_FLOAT_EQ would accept a PI a few units in the last
    // place away. Doubling changes only the exponent, so 2 PI keeps the same mantissa bits, and
    // -PI differs only in the sign bit.
    EXPECT_EQ(FloatBits(PI), 0x40490FDBu);
    EXPECT_EQ(FloatBits(-PI), 0xC0490FDBu);
    EXPECT_EQ(FloatBits(2.0f * PI), 0x40C90FDBu);
}

TEST(AngleTest, UnwindAngle)
{
    struct Case
    {
        float angle;
        float expected;
    };
    // Results lie in [-PI, PI]. 3.5 PI loses two turns to reach -0.5 PI, and 1000 loses 159 whole
    // turns, since 1000 / (2 PI) is about 159.15.
    const Case cases[] = {
        {3.5f * PI, -0.5f * PI},
        {-3.5f * PI, 0.5f * PI},
        {0.25f, 0.25f},
        {2.0f * PI, 0.0f},
        {1000.0f, 1000.0f - 159.0f * 2.0f * PI},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UnwindAngle(c.angle), c.expected, 1e-3f) << c.angle;

    // Either end of the range stays as it is.
    EXPECT_EQ(UnwindAngle(PI), PI);
    EXPECT_EQ(UnwindAngle(-PI), -PI);
}

TEST(AngleTest, UnwindAngleEndsOnValuesWithoutDirection)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Infinity and NaN give 0, and AngleDist gives 0 when either argument has no direction.
    for (float angle : {inf, -inf, nan})
        EXPECT_EQ(UnwindAngle(angle), 0.0f);
    EXPECT_EQ(AngleDist(0.0f, inf), 0.0f);
    EXPECT_EQ(AngleDist(nan, 1.0f), 0.0f);
}

TEST(AngleTest, UnwindAngleEndsOnHugeValues)
{
    // Here one turn is below the float's spacing, so subtracting turns alone
    // would never change the value.
    for (float angle : {1e30f, -1e30f, std::numeric_limits<float>::max(), 1e7f})
    {
        // Only the range is checked, since at these magnitudes the exact remainder is lost to
        // rounding.
        const float unwound = UnwindAngle(angle);
        EXPECT_GE(unwound, -PI) << angle;
        EXPECT_LE(unwound, PI) << angle;
    }
}

TEST(AngleTest, AngleDistIsTheShortSignedTurn)
{
    // The result is the turn from the first angle to the second across the seam at plus or minus
    // PI. -0.9 PI minus 0.9 PI is -1.8 PI, which unwinds to +0.2 PI, and swapping the arguments
    // flips the sign.
    EXPECT_NEAR(AngleDist(0.9f * PI, -0.9f * PI), 0.2f * PI, 1e-5f);
    EXPECT_NEAR(AngleDist(-0.9f * PI, 0.9f * PI), -0.2f * PI, 1e-5f);
    EXPECT_NEAR(AngleDist(0.0f, 0.5f), 0.5f, 1e-6f);
}

TEST(AngleTest, DegreesToRadians)
{
    // 180 degrees must give exactly PI, so the conversion has to round to the same float.
    EXPECT_EQ(DegreesToRadians(180.0f), PI);
    EXPECT_NEAR(DegreesToRadians(90.0f), 0.5f * PI, 1e-6f);
    EXPECT_NEAR(DegreesToRadians(-45.0f), -0.25f * PI, 1e-6f);
}

TEST(AngleTest, StandardFunctions)
{
    EXPECT_FLOAT_EQ(Sqrt(16.0f), 4.0f);
    EXPECT_NEAR(Sin(0.5f * PI), 1.0f, 1e-6f);
    EXPECT_NEAR(Cos(PI), -1.0f, 1e-6f);
    // Atan2 takes y before x, so (1, 0) is a quarter turn and (0, -1) is a half turn.
    EXPECT_NEAR(Atan2(1.0f, 0.0f), 0.5f * PI, 1e-6f);
    EXPECT_NEAR(Atan2(0.0f, -1.0f), PI, 1e-6f);
}
