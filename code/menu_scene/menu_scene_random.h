#pragma once

#include "utils/decoration_random.h"

// The scene's draws, all from the decorations' generator: the backdrop keeps
// running while a network match is set up, and draws from the match's
// shared generator would put the two computers out of step.

// True with the given chance in percent.
inline bool MenuSceneChance(int percent)
{
    return DecorationRandomBetween(0, 99) < percent;
}

// A whole number of pixels from -reach to reach.
inline float MenuSceneOffset(int reach)
{
    return static_cast<float>(DecorationRandomBetween(-reach, reach));
}
