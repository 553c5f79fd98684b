#include "animation_frames.h"
#include "picture_pixels.h"

#include "game/game_tables.h"
#include "game/unit.h"
#include "support/test_paths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Each unit stands just under its health row: the battle screen centres the
// sprite on the unit and the row on the unit plus the tables' marker
// offset, so a sprite drawn too tall hides the row's numbers and one drawn
// too short leaves the row floating above it. Every standing frame of both
// armies is measured, since the two armies wear different helmets and
// ships and aircraft bob.
namespace
{
    // Antialiased edges fainter than this do not cover the row's digits.
    const int EDGE_VISIBLE_ALPHA = 40;
    // The most a standing frame may leave between the row and its top.
    const int LARGEST_GAP = 6;

    struct FrameTop
    {
        bool decoded = false;
        int height = 0;
        int top = -1; // -1: nothing visible
    };

    FrameTop MeasureTop(const std::string& relative)
    {
        FrameTop result;
        SDL_Surface* surface = IMG_Load(TestPaths::Built(relative).c_str());
        if (!surface)
            return result;
        result.decoded = true;
        result.height = surface->h;
        if (surface->format->BytesPerPixel == 4 && SDL_LockSurface(surface) == 0)
        {
            const Uint8* pixels = static_cast<const Uint8*>(surface->pixels);
            for (int y = 0; y < surface->h && result.top < 0; ++y)
            {
                const Uint32* row = reinterpret_cast<const Uint32*>(pixels + y * surface->pitch);
                for (int x = 0; x < surface->w; ++x)
                {
                    Uint8 r, g, b, a;
                    SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
                    if (a > EDGE_VISIBLE_ALPHA)
                    {
                        result.top = y;
                        break;
                    }
                }
            }
            SDL_UnlockSurface(surface);
        }
        SDL_FreeSurface(surface);
        return result;
    }

    int PictureHeight(const std::string& relative)
    {
        SDL_Surface* surface = IMG_Load(TestPaths::Built(relative).c_str());
        if (!surface)
            return 0;
        const int height = surface->h;
        SDL_FreeSurface(surface);
        return height;
    }
}

TEST(UnitSpritePlaceTest, EveryStandingFrameTopsOutJustUnderTheHealthRow)
{
    // The row's pictures are all as high as the health number.
    const int rowHeight = PictureHeight("data/gui/unit_hp/10_hp.png");
    ASSERT_GT(rowHeight, 0);
    const GameTables* tables = GameTables::GetSingleton();
    ASSERT_NE(nullptr, tables);
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        const UnitType unitType = static_cast<UnitType>(type);
        // Screen rows relative to the unit's position.
        const int rowBottom = tables->GetStat(GameTables::STAT1_HEALTH_MARKER_Y, unitType) - rowHeight / 2 + rowHeight;
        for (const char* team : {"allies", "axis"})
        {
            const std::string folder =
                std::string("data/unit_images/") + Unit::GetUnitFilePrefix(unitType) + "/" + team + "/";
            const std::vector<std::string> frames = ReadAnimationFrames(folder + "idle.anim");
            EXPECT_FALSE(frames.empty()) << folder;
            for (const std::string& frame : frames)
            {
                const FrameTop measured = MeasureTop(folder + frame);
                ASSERT_TRUE(measured.decoded) << folder << frame;
                ASSERT_GE(measured.top, 0) << folder << frame << " shows nothing";
                // As the unit view draws it: centred, the odd pixel up.
                const int top = measured.top - (measured.height + 1) / 2;
                EXPECT_GE(top, rowBottom) << folder << frame << " reaches " << rowBottom - top
                                          << " pixels into the health row";
                EXPECT_LE(top - rowBottom, LARGEST_GAP)
                    << folder << frame << " stands " << top - rowBottom << " pixels under the health row";
            }
        }
    }
}

// The map's markers lie on the unit's tile under its health row. Their
// corner dots are white, like the row's numbers: a dot in the row's band
// stands beside or under a number and reads as part of it.
TEST(UnitSpritePlaceTest, NoMarkerDotStandsInAHealthRow)
{
    const int rowHeight = PictureHeight("data/gui/unit_hp/10_hp.png");
    ASSERT_GT(rowHeight, 0);
    const GameTables* tables = GameTables::GetSingleton();
    ASSERT_NE(nullptr, tables);
    int frames = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestPaths::Built("data/map_indicators")))
    {
        if (entry.path().extension() != ".anim")
            continue;
        for (const std::string& frame :
             ReadAnimationFrames("data/map_indicators/" + entry.path().filename().string()))
        {
            const std::string relative = "data/map_indicators/" + frame;
            const PicturePixels marker(relative);
            ASSERT_TRUE(marker.IsLoaded()) << relative;
            ++frames;
            // Drawn centred on the tile, the odd pixel up.
            const int top = -(marker.GetHeight() + 1) / 2;
            for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
            {
                const UnitType unitType = static_cast<UnitType>(type);
                const int rowTop = tables->GetStat(GameTables::STAT1_HEALTH_MARKER_Y, unitType) - rowHeight / 2;
                int dotPixels = 0;
                for (int y = rowTop; y < rowTop + rowHeight; ++y)
                    for (int x = 0; x < marker.GetWidth(); ++x)
                    {
                        const SDL_Color c = marker.Get(x, y - top);
                        dotPixels += (c.unused > 200 && c.r > 200 && c.g > 200 && c.b > 200) ? 1 : 0;
                    }
                EXPECT_EQ(0, dotPixels) << relative << " under the health row of "
                                        << Unit::GetUnitFilePrefix(unitType);
            }
        }
    }
    EXPECT_GT(frames, 0);
}
