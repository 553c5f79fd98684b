/*
 * Formats an amount as dollars with its digits grouped by three.
 */
#include "game_view/format_money_string.h"

#include <cstdint>

std::string FormatMoneyString(int amount)
{
    // Widened first: the smallest int has no positive counterpart.
    int64_t magnitude = amount;
    const bool negative = magnitude < 0;
    if (negative)
        magnitude = -magnitude;

    const std::string digits = std::to_string(magnitude);
    std::string grouped;
    const int count = static_cast<int>(digits.size());
    for (int i = 0; i < count; ++i)
    {
        // A comma goes before each digit that has a multiple of three digits after it: for
        // "1234567" that is i=1 and i=4.
        if (i > 0 && (count - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return (negative ? "-$" : "$") + grouped;
}
