/*
 * Returns the set source's ticks, or SDL's clock while the source is null.
 */
#include "utils/program_clock.h"

#include <SDL.h>

namespace
{
    ProgramClock::Source gSource = nullptr;
}

unsigned int ProgramClock::GetTicks()
{
    return gSource ? gSource() : SDL_GetTicks();
}

void ProgramClock::SetSource(Source source)
{
    gSource = source;
}
