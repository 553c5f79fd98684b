#include "utils/decoration_random.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

// Looks never move the match's generator, and the decorations' own
// generator replays from a seed and stays inside its ranges.
TEST(DecorationRandomTest, NeverDrawsFromTheSharedGenerator)
{
    SeedRandom(77);
    const int expected = Random();
    SeedRandom(77);
    for (int i = 0; i < 1000; ++i)
    {
        DecorationRandom();
        DecorationRandomBetween(-5, 5);
        DecorationRandomFloat(0.0f, 1.0f);
    }
    EXPECT_EQ(Random(), expected);
}

TEST(DecorationRandomTest, SeedReplaysTheSequence)
{
    SeedDecorationRandom(9);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(DecorationRandom());
    SeedDecorationRandom(9);
    for (int value : first)
        EXPECT_EQ(DecorationRandom(), value);
    SeedDecorationRandom(10);
    EXPECT_NE(DecorationRandom(), first[0]);
}

TEST(DecorationRandomTest, ValuesStayInTheirRanges)
{
    SeedDecorationRandom(1);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i)
    {
        EXPECT_GE(DecorationRandom(), 0);
        const int small = DecorationRandomBetween(-2, 2);
        EXPECT_GE(small, -2);
        EXPECT_LE(small, 2);
        seen.insert(small);
        // The widest range must not overflow (the sanitizer build checks).
        DecorationRandomBetween(INT_MIN, INT_MAX);
        const float f = DecorationRandomFloat(0.25f, 0.5f);
        EXPECT_GE(f, 0.25f);
        EXPECT_LE(f, 0.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(DecorationRandomBetween(3, 3), 3);
}
