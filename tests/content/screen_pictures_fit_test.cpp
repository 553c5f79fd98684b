#include "animation_frames.h"
#include "picture_pixels.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

// Pictures as the screens place them: what the screens draw next to or on
// them stays readable.
namespace
{
    // Antialiased edges fainter than this read as background.
    const int VISIBLE_ALPHA = 40;

    int Brightness(const SDL_Color& colour)
    {
        return (colour.r + colour.g + colour.b) / 3;
    }
}

// The dialog panel sets its text straight after the portrait's right edge:
// each portrait keeps a few clear pixels on that side.
TEST(ScreenPicturesFit, PortraitsLeaveRoomBeforeTheDialogText)
{
    const int clearColumns = 4;
    int portraits = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestPaths::Built("data/portraits")))
    {
        const std::string relative = "data/portraits/" + entry.path().filename().string();
        SCOPED_TRACE(relative);
        const PicturePixels portrait(relative);
        ASSERT_TRUE(portrait.IsLoaded());
        EXPECT_LT(portrait.LastInkColumn(VISIBLE_ALPHA), portrait.GetWidth() - clearColumns);
        ++portraits;
    }
    EXPECT_GT(portraits, 0);
}

// The capture banners get their progress ("15/20") written in black on the
// light plate from (74, 26); the ambush banner gets no text from the game
// and must carry its own word there. Dark pixels on the plate: lettering.
TEST(ScreenPicturesFit, OnlyTheAmbushBannerLettersItsPlate)
{
    struct Banner
    {
        const char* path;
        bool lettered;
    };
    const Banner banners[] = {
        {"data/ambushed/ambushed.png", true},
        {"data/capturing/capturing.png", false},
        {"data/capturing/captured.png", false},
    };
    // Inside the plate's rim, where the game's text goes.
    const int left = 76, top = 28, right = 180, bottom = 50;
    const int darkBrightness = 120;
    for (const Banner& banner : banners)
    {
        SCOPED_TRACE(banner.path);
        const PicturePixels picture(banner.path);
        ASSERT_TRUE(picture.IsLoaded());
        int dark = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                dark += Brightness(picture.Get(x, y)) < darkBrightness ? 1 : 0;
        if (banner.lettered)
            EXPECT_GT(dark, 100) << "an empty plate";
        else
            EXPECT_EQ(0, dark) << "marks under the game's black text";
    }
}

// The river's own picture serves the joins that have no picture of their
// own: its water reaches all six edges, so that side by side such tiles
// read as one stream, without banks or grass between them.
TEST(ScreenPicturesFit, TheRiversOwnPictureIsWaterToEveryEdge)
{
    const double corners[6][2] = {{39, 0}, {78, 21}, {78, 65}, {39, 85}, {0, 65}, {0, 21}};
    const double centreX = 39.0, centreY = 42.5;
    const double inset = 2.0;
    for (const char* set : {"terrain", "terrain_mini"})
    {
        const std::vector<std::string> frames = ReadAnimationFrames(std::string("data/") + set + "/river/river.anim");
        EXPECT_FALSE(frames.empty()) << set;
        for (const std::string& frame : frames)
        {
            const std::string path = std::string("data/") + set + "/river/" + frame;
            SCOPED_TRACE(path);
            const PicturePixels picture(path);
            ASSERT_TRUE(picture.IsLoaded());
            for (int edge = 0; edge < 6; ++edge)
                for (double along : {0.2, 0.5, 0.8})
                {
                    const double* from = corners[edge];
                    const double* to = corners[(edge + 1) % 6];
                    double x = from[0] + (to[0] - from[0]) * along;
                    double y = from[1] + (to[1] - from[1]) * along;
                    const double length = std::hypot(centreX - x, centreY - y);
                    x += (centreX - x) / length * inset;
                    y += (centreY - y) / length * inset;
                    const SDL_Color colour =
                        picture.Get(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
                    EXPECT_TRUE(colour.unused > 250 && colour.b > colour.r + 30)
                        << "no water at edge " << edge << ", " << along << " along (" << x << ", " << y << ")";
                }
        }
    }
}
