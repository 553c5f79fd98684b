#pragma once

// Turns the point (x, y) about the origin by angle radians, in place. The
// screen's y grows downward, so a positive angle turns clockwise as seen.
void Rotate2D(float& x, float& y, float angle);
