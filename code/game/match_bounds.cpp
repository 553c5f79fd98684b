/*
 * Range checks and clamped sums for a match's bounded numbers, with money kept between 0 and
 * MAX_MONEY.
 */
#include "game/match_bounds.h"

#include "utils/math.h"

namespace MatchBounds
{
    bool IsWithin(int value, int minimum, int maximum)
    {
        return value >= minimum && value <= maximum;
    }

    int AddWithin(int value, int64_t amount, int minimum, int maximum)
    {
        // The sum is made in 64 bits, so nothing wraps before the clamp.
        return static_cast<int>(Clamped<int64_t>(minimum, static_cast<int64_t>(value) + amount, maximum));
    }

    int AddMoney(int money, int64_t amount)
    {
        return AddWithin(money, amount, 0, MAX_MONEY);
    }
}
