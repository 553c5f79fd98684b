#include "mission_texts.h"
#include "picture_pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The campaign map's picture is a chart with coasts: each mission's flag,
// drawn centred on the mission's flag position, must stand with its mound
// on land, not in the sea, so the coastline drawn by the content scripts
// and the flags placed by the missions agree.
namespace
{
    // The chart's sea and its rivers are blue; no land colour is.
    bool IsWater(const SDL_Color& colour)
    {
        return colour.b > colour.r + 30;
    }
}

TEST(CampaignMapPictureTest, EveryFlagsMoundStandsOnLand)
{
    const PicturePixels map("data/gui/campaign_map/map.png");
    const PicturePixels flag("data/gui/campaign_map/flag/allies/idle0.png");
    ASSERT_TRUE(map.IsLoaded());
    ASSERT_TRUE(flag.IsLoaded());
    // The mound: the opaque pixels of the flag picture's lowest opaque rows.
    int bottom = -1;
    for (int y = flag.GetHeight() - 1; y >= 0 && bottom < 0; --y)
        for (int x = 0; x < flag.GetWidth(); ++x)
            if (flag.Get(x, y).unused > 200)
                bottom = y;
    ASSERT_GE(bottom, 4);
    const std::vector<MissionFile> missions = ReadMissionFiles("campaign");
    ASSERT_FALSE(missions.empty());
    for (const MissionFile& mission : missions)
    {
        SCOPED_TRACE(mission.mPath);
        const int left = std::atoi(mission.Get("flag_x").c_str()) - flag.GetWidth() / 2;
        const int top = std::atoi(mission.Get("flag_y").c_str()) - flag.GetHeight() / 2;
        int under = 0;
        int wet = 0;
        for (int y = bottom - 4; y <= bottom; ++y)
            for (int x = 0; x < flag.GetWidth(); ++x)
                if (flag.Get(x, y).unused > 200)
                {
                    ++under;
                    wet += IsWater(map.Get(left + x, top + y)) ? 1 : 0;
                }
        ASSERT_GT(under, 0);
        // A river may run under a corner of the mound.
        EXPECT_LE(wet * 10, under) << wet << " of the " << under << " pixels under the mound are water";
    }
}
