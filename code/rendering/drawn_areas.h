#pragma once

#include <vector>

// The parts of a picture that drawing it can show. Texels of alpha 0 are
// never drawn (the alpha test), yet the software renderer shades every
// pixel a quad covers: a unit, a flag or a tree in a tile-sized picture, the
// outline of a hex, the glyphs of a text are mostly transparent. Drawn
// unscaled and unsmoothed, a picture shows exactly the same from quads over
// these areas alone.
namespace DrawnAreas
{
    struct Area
    {
        int x;
        int y;
        int w;
        int h;
    };

    // Rectangles covering every texel of alpha above 0 of a picture whose
    // rows of 4-byte texels, alpha the fourth byte, lie `pitch` bytes apart:
    // per band of rows, the runs of columns that hold such a texel (runs
    // closer than a few columns joined), each cut to the rows it uses.
    std::vector<Area> Find(const unsigned char* pixels, int pitch, int width, int height);

    // Whether every texel of such a picture has alpha 255: drawn, it hides
    // all below it.
    bool IsOpaque(const unsigned char* pixels, int pitch, int width, int height);
}
