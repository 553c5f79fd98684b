/*
 * Runs a 64-bit linear congruential generator private to this file. It is seeded by
 * SeedDecorationRandom or, on the first draw without a seed, from the high-resolution clock. Each
 * draw keeps the state's top 31 bits, and the range helpers scale those.
 */
#include "utils/decoration_random.h"

#include "utils/assert.h"

#include <chrono>
#include <cstdint>

namespace
{
    bool gSeeded = false;
    uint64_t gState = 0;

    void SeedFromClockOnce()
    {
        if (gSeeded)
            return;
        const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // Folds the clock count's high half into its low half before truncating to 32 bits.
        SeedDecorationRandom(static_cast<unsigned int>(now ^ (now >> 32)));
    }
}

void SeedDecorationRandom(unsigned int seed)
{
    gSeeded = true;
    gState = seed;
}

int DecorationRandom()
{
    SeedFromClockOnce();
    // A 64-bit linear congruential step (Knuth's MMIX constants); the high
    // bits are the well-mixed ones.
    gState = gState * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>(gState >> 33);
}

int DecorationRandomBetween(int min, int max)
{
    ASSERT(max >= min);
    // For min -5 and max 5 the span is 11, so the results run from -5 to 5.
    const int64_t span = static_cast<int64_t>(max) - min + 1;
    return static_cast<int>(min + static_cast<int64_t>(DecorationRandom()) % span);
}

float DecorationRandomFloat(float min, float max)
{
    const float unit = static_cast<float>(DecorationRandom()) / 2147483647.0f;
    return min + (max - min) * unit;
}
