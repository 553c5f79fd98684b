#pragma once

// A plain RGBA colour for text and tints, each part meant to lie in 0..1.
class Colour
{
public:
    // Opaque white.
    Colour();
    Colour(float r, float g, float b, float a);

    // Replaces red, green and blue; alpha stays.
    void Set(float r, float g, float b);

    float r;
    float g;
    float b;
    float a;
};
