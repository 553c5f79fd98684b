#pragma once

// What the window shows now, read back from the window system. After a
// swap GL leaves the back buffer undefined, and the next frame may be half
// drawn into it already, while keeping a copy of every frame for the odd
// screenshot costs every frame a full-screen copy on a software renderer:
// reading what is shown costs only the screenshot.
namespace ShownPicture
{
    // Fills width x height pixels of red, green, blue and alpha bytes, the
    // bottom row first (as glReadPixels gives them), alpha 255. False when
    // the window system's picture cannot be read; the pixels then hold
    // OpenGL's front buffer, where the driver keeps one.
    bool Read(int width, int height, unsigned char* pixels);
}
