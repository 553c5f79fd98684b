/*
 * Rotates by the standard matrix, saving x before overwriting it for y.
 */
#include "rendering/rotate_2d.h"

#include "utils/math.h"

void Rotate2D(float& x, float& y, float angle)
{
    const float c = Cos(angle);
    const float s = Sin(angle);
    const float oldX = x;
    x = c * oldX - s * y;
    y = c * y + s * oldX;
}
