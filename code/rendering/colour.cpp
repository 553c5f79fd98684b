/*
 * Stores the four parts as given, clamping none; Set leaves alpha as it was.
 */
#include "rendering/colour.h"

Colour::Colour() : r(1.0f), g(1.0f), b(1.0f), a(1.0f)
{
}

Colour::Colour(float r, float g, float b, float a) : r(r), g(g), b(b), a(a)
{
}

void Colour::Set(float red, float green, float blue)
{
    r = red;
    g = green;
    b = blue;
}
