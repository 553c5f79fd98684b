#pragma once

class Colour;

// Untextured drawing in screen pixels: filled rectangles and lines, blended
// over what is there by their alpha. Each comes after the pictures drawn
// before it, and leaves texturing on, as pictures expect to find it.
namespace Shapes
{
    // The pixels from (left, top) up to, not including, (right, bottom).
    void FillRect(int left, int top, int right, int bottom, const Colour& colour);
    // A line one pixel wide from the first end to the second, its colour
    // going from the first end's to the second's.
    void DrawLine(float x0, float y0, const Colour& colour0, float x1, float y1, const Colour& colour1);
}
