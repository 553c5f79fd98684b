#include "gui/widgets/pulse.h"

#include <SDL.h>

#include "utils/math.h"

float PulseFactor()
{
    const float t = static_cast<float>(SDL_GetTicks());
    return Abs<float>(Sin(t / 200.0f)) * 0.2f + 0.8f;
}
