/*
 * Picks a variation index by walking a running sum of percentages.
 */
#include "game_view/terrain_variations.h"

int TerrainVariations::Choose(const std::vector<int>& probabilities, int randomValue)
{
    const int count = static_cast<int>(probabilities.size());
    if (count == 0)
        return -1;
    // Example: {60, 30, 10} and randomValue 275 give roll 75; 60 is not above 75, 90 is, so the
    // index is 1.
    const int roll = randomValue % 100;
    int sum = 0;
    // The last entry is never read; it takes whatever is left of 100.
    for (int i = 0; i < count - 1; ++i)
    {
        sum += probabilities[i];
        if (sum > roll)
            return i;
    }
    return count - 1;
}
