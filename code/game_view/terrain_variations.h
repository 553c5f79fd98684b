#pragma once

#include <vector>

// Which of a terrain's picture variations a tile shows. Each variation but
// the last has a "probability:" in percent of the tiles, in file-name order;
// the last takes the rest. The tile's own random value (from the
// decorations' generator, so the match's shared generator is never touched)
// makes the choice stable for the life of the map view.
class TerrainVariations
{
public:
    // -1 when the terrain has no variation at all: nothing is drawn.
    static int Choose(const std::vector<int>& probabilities, int randomValue);
};
