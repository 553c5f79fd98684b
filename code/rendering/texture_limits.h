#pragma once

// Whether a texture of the given sides can be made at all. Pictures and
// rendered texts can be arbitrarily large (a chat line comes from the other
// player), and a texture beyond what the OpenGL implementation accepts, or
// a padded copy too wide for SDL 1.2 (whose 16-bit surface pitch wraps at
// 16384 pixels of 4 bytes), must be refused rather than made.
namespace TextureLimits
{
    // The first width whose 4-byte rows no longer fit SDL 1.2's pitch.
    const int SURFACE_WIDTH_LIMIT = 16384;

    // Needs the OpenGL context.
    bool Fits(int textureSizeX, int textureSizeY);
}
