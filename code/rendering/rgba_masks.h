#pragma once

#include <SDL.h>

// The masks of a 32-bit SDL surface whose bytes lie red, green, blue, alpha
// in memory, whatever the machine's word order: what OpenGL's GL_RGBA with
// unsigned bytes reads and writes.
namespace RgbaMasks
{
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    constexpr Uint32 RED = 0xFF000000, GREEN = 0x00FF0000, BLUE = 0x0000FF00, ALPHA = 0x000000FF;
#else
    constexpr Uint32 RED = 0x000000FF, GREEN = 0x0000FF00, BLUE = 0x00FF0000, ALPHA = 0xFF000000;
#endif
}
