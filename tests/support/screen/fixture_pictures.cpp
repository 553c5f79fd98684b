/*
 * Makes plain-colour pictures and writes them as PNG files below a test folder's data tree, where
 * the program looks them up by relative name.
 */
#include "support/screen/fixture_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace FixturePictures
{
    Picture Filled(int width, int height, const Rgb& colour)
    {
        Picture picture(width, height);
        picture.FillRect(0, 0, width, height, colour.r, colour.g, colour.b);
        return picture;
    }

    void Save(const std::string& folder, const std::string& relative, const Picture& picture)
    {
        // create_directories makes every missing folder, so relative may go several folders deep;
        // a failed save fails the test without stopping it.
        const std::filesystem::path path = folder + "/data/" + relative;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(picture.SavePng(path.string())) << path;
    }

    void SaveFrameStyle(const std::string& folder, const std::string& style, const FrameColours& colours)
    {
        const std::string prefix = "gui/frames/" + style + "/";
        // The four corners share one colour, so a probe tells a corner from an edge but not one
        // corner from another.
        for (const char* corner : {"top_left", "top_right", "bottom_left", "bottom_right"})
            Save(folder, prefix + corner + ".png", Filled(8, 6, colours.corner));
        Save(folder, prefix + "top.png", Filled(8, 6, colours.horizontalEdge));
        Save(folder, prefix + "bottom.png", Filled(8, 6, colours.horizontalEdge));
        Save(folder, prefix + "left.png", Filled(8, 8, colours.verticalEdge));
        Save(folder, prefix + "right.png", Filled(8, 8, colours.verticalEdge));
        Save(folder, prefix + "inside.png", Filled(8, 8, colours.inside));
    }

    Picture Circle(int side)
    {
        Picture picture(side, side);
        // Each pixel is judged at its centre. With side 4 the radius is 2: pixel (0,0) lies at
        // squared distance 4.5 > 4 and turns opaque black, while (1,1) at 0.5 stays as Picture
        // made it.
        const double radius = side / 2.0;
        for (int y = 0; y < side; ++y)
        {
            for (int x = 0; x < side; ++x)
            {
                const double dx = x + 0.5 - radius;
                const double dy = y + 0.5 - radius;
                if (dx * dx + dy * dy > radius * radius)
                    picture.SetPixel(x, y, 0, 0, 0, 255);
            }
        }
        return picture;
    }
}
