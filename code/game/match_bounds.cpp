#include "game/match_bounds.h"

#include "utils/math.h"

namespace MatchBounds
{
    bool IsWithin(int value, int minimum, int maximum)
    {
        return value >= minimum && value <= maximum;
    }

    int AddMoney(int money, int64_t amount)
    {
        return static_cast<int>(Clamped<int64_t>(0, static_cast<int64_t>(money) + amount, MAX_MONEY));
    }
}
