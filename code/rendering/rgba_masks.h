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

// The masks of a 32-bit SDL surface whose bytes lie blue, green, red, alpha
// in memory: the order the textures keep their texels in. Mesa's software
// renderer stores a GL_RGBA texture uploaded from GL_BGRA bytes in the
// screen's own byte order, and only such textures take its fast paths for
// rectangles (copying, blending and modulating a row at a time) instead of
// running the general shader for every pixel.
namespace TexelMasks
{
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    constexpr Uint32 RED = 0x0000FF00, GREEN = 0x00FF0000, BLUE = 0xFF000000, ALPHA = 0x000000FF;
#else
    constexpr Uint32 RED = 0x00FF0000, GREEN = 0x0000FF00, BLUE = 0x000000FF, ALPHA = 0xFF000000;
#endif
}
