/*
 * Parses every versus text map in the source tree and checks the maps as a set and one by one. The
 * smallest board must be no bigger than 14 by 12 tiles and the largest no smaller than 40 by 30.
 * Each map must look the same when turned by 180 degrees, with owners and unit teams swapped.
 * VersusTextMaps lists the .txt files in sorted order, and each test parses them afresh and
 * reports parse errors through FormatMapTextError.
 */
#include "mapc/map_text.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

namespace
{
    std::vector<std::string> ListTextMaps(const std::string& folder, const std::string& extension)
    {
        std::vector<std::string> paths;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            if (entry.is_regular_file() && entry.path().extension() == extension)
            {
                paths.push_back(entry.path().string());
            }
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    std::vector<std::string> VersusTextMaps()
    {
        return ListTextMaps(TestPaths::Source("content/maps/versus"), ".txt");
    }
}

TEST(ShippedTextMapsTest, ThereAreVersusMapsFromQuickToLarge)
{
    std::vector<std::string> paths = VersusTextMaps();
    ASSERT_FALSE(paths.empty());
    // Starts above any real tile count, so the first map sets the minimum.
    int smallest = 1 << 30;
    int largest = 0;
    for (const std::string& path : paths)
    {
        MapText map;
        MapTextError error;
        ASSERT_TRUE(map.Parse(TestPaths::ReadWholeFile(path), error)) << FormatMapTextError(path, error);
        smallest = std::min(smallest, map.GetTileCountX() * map.GetTileCountY());
        largest = std::max(largest, map.GetTileCountX() * map.GetTileCountY());
    }
    // The limits compare areas: a 12 by 14 board also passes, because its 168 tiles equal 14 * 12.
    EXPECT_LE(smallest, 14 * 12);
    EXPECT_GE(largest, 40 * 30);
}

// Both sides get the same board: every tile matches the tile turned by 180
// degrees with its owner swapped, and every unit has its twin on the other
// side. With an even number of rows that turn keeps the hex neighbours, so
// no side has shorter roads or more cover.
TEST(ShippedTextMapsTest, VersusMapsAreTheSameForBothSides)
{
    for (const std::string& path : VersusTextMaps())
    {
        SCOPED_TRACE(path);
        MapText map;
        MapTextError error;
        ASSERT_TRUE(map.Parse(TestPaths::ReadWholeFile(path), error)) << FormatMapTextError(path, error);
        int width = map.GetTileCountX();
        int height = map.GetTileCountY();
        // An odd row count is rejected before the tile checks. With an even height no tile is its
        // own turned tile, so no unit has to be its own twin.
        ASSERT_EQ(0, height % 2);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                // Turning by 180 degrees maps (x, y) to (width-1-x, height-1-y). On a 16 by 12
                // board, tile 3,2 pairs with 12,9.
                int turnedX = width - 1 - x;
                int turnedY = height - 1 - y;
                EXPECT_EQ(map.GetTerrainType(x, y), map.GetTerrainType(turnedX, turnedY)) << x << "," << y;
                Team owner = map.GetOwner(x, y);
                // A neutral tile stays neutral, and the two teams trade places.
                Team swapped = owner == TEAM_NOBODY ? TEAM_NOBODY : (owner == TEAM_ALLIES ? TEAM_AXIS : TEAM_ALLIES);
                EXPECT_EQ(swapped, map.GetOwner(turnedX, turnedY)) << x << "," << y;
            }
        }
        // Units are keyed by position, type and team, so a twin can be looked up directly.
        std::set<std::tuple<int, int, int, int>> units;
        for (const MapTextUnit& unit : map.GetUnits())
        {
            units.insert(std::make_tuple(unit.mTileX, unit.mTileY, static_cast<int>(unit.mType), static_cast<int>(unit.mTeam)));
        }
        for (const MapTextUnit& unit : map.GetUnits())
        {
            int otherTeam = unit.mTeam == TEAM_ALLIES ? TEAM_AXIS : TEAM_ALLIES;
            // On a set, count is 1 when the twin of the same type and the other team sits on the
            // turned tile, and 0 otherwise.
            EXPECT_EQ(1u, units.count(std::make_tuple(width - 1 - unit.mTileX, height - 1 - unit.mTileY,
                                                      static_cast<int>(unit.mType), otherTeam)))
                << "no twin for the unit at " << unit.mTileX << "," << unit.mTileY;
        }
    }
}
