/*
 * Forwards the clock's reads and waits straight to SDL's timer.
 */
#include "application/frame_clock.h"

#include <SDL.h>

FrameClock::~FrameClock()
{
}

unsigned int FrameClock::GetTicks()
{
    return SDL_GetTicks();
}

void FrameClock::Delay(unsigned int ms)
{
    SDL_Delay(ms);
}
