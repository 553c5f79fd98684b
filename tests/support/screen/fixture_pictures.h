#pragma once

#include "support/screen/picture.h"

#include <string>

// Pictures that screen tests make for the program to load, each of one
// plain colour so that probes tell them apart.
namespace FixturePictures
{
    Picture Filled(int width, int height, const Rgb& colour);

    // Writes the picture as folder + "/data/" + relative, making the folders;
    // a failure fails the test.
    void Save(const std::string& folder, const std::string& relative, const Picture& picture);

    // The nine pictures of the frame style data/gui/frames/<style>: corners
    // of 8 x 6 pixels, top and bottom edges 8 x 6, side edges 8 x 8 and the
    // inside 8 x 8 (power-of-two sides along their tiling).
    struct FrameColours
    {
        Rgb corner;
        Rgb horizontalEdge;
        Rgb verticalEdge;
        Rgb inside;
    };
    void SaveFrameStyle(const std::string& folder, const std::string& style, const FrameColours& colours);

    // A black square with a transparent round hole reaching its sides, as
    // the circle wipe's picture.
    Picture Circle(int side);
}
