/*
 * Checks FindLooseEnds on small hand-made boards and on every shipped text map. LooseEndsOf parses
 * each layout's terrain behind a "terrain:" header and builds a Map with MakeMap. It then turns
 * each end into a short string that names the way, the tile and the leaving side. The
 * parameterised test compares those strings, in the order found, with the layout's expected list.
 * A separate test pins the message format of DescribeLooseEnd. The shipped-map test reports each
 * end at its line and column in the text file.
 */
#include "way_ends.h"

#include "game/map.h"
#include "game_view/terrain_joins.h"
#include "mapc/map_text.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
    // "road 3,2 r" for each loose end, in the order found, the side named as
    // the join pictures name their edges.
    std::vector<std::string> LooseEndsOf(const std::string& terrain)
    {
        MapText text;
        MapTextError error;
        // This is EXPECT rather than ASSERT because an ASSERT cannot be used in a function that
        // returns a value. The ends found after a failed parse are still compared.
        EXPECT_TRUE(text.Parse("terrain:\n" + terrain, error)) << error.mMessage;
        std::vector<std::string> found;
        // FindLooseEnds scans by row, then by column, then river before road, then sides from
        // up-right round to up-left, and the expected lists follow that order. For example, "river
        // 3,2 r" comes before "river 3,2 l", and "road 3,1 dl" comes before "road 2,2 r".
        for (const LooseEnd& end : FindLooseEnds(MakeMap(text)))
            found.push_back(std::string(end.mWay == TERRAIN_TYPE_RIVER ? "river " : "road ") +
                            std::to_string(end.mTileX) + "," + std::to_string(end.mTileY) + " " +
                            TerrainJoins::GetRiverMouthSuffix(end.mSide));
        return found;
    }

    // One test case. mName becomes the test's name, and mTerrain holds rows of 16 characters, two
    // per tile, with every other row shifted by a space.
    struct WayLayout
    {
        const char* mName;
        const char* mTerrain;
        // The expected ends in the order FindLooseEnds finds them; an empty list means no loose
        // ends.
        std::vector<std::string> mLooseEnds;
    };

    // Boards of 8 x 6 tiles with one layout of rivers and roads each, and the
    // ends that the check must find on them.
    const WayLayout WAY_LAYOUTS[] = {
        {"RiverFromTheEdgeIntoALake",
         "......rr........\n"
         " ......rr........\n"
         "......rr........\n"
         " ..~~~~~~~~......\n"
         "....~~~~........\n"
         " ................\n",
         {}},
        {"RiverStoppingInGrass",
         "......rr........\n"
         " ......rr........\n"
         "......rr........\n"
         " ................\n"
         "................\n"
         " ................\n",
         {"river 3,2 dl"}},
        {"LoneRiverTileBetweenMountains",
         "................\n"
         " ................\n"
         "....^^rr^^......\n"
         " ................\n"
         "................\n"
         " ................\n",
         {"river 3,2 r", "river 3,2 l"}},
        {"RoadCrossingARiverOnABridge",
         "......==........\n"
         " ......==........\n"
         "rrrrrr][rrrrrrrr\n"
         " ....==..........\n"
         "....==..........\n"
         " ..==............\n",
         {}},
        {"BridgeWithoutTheRoadBeyond",
         "......==........\n"
         " ......==........\n"
         "rrrrrr][rrrrrrrr\n"
         " ................\n"
         "................\n"
         " ................\n",
         {"road 3,2 dl"}},
        {"RiverStoppingAtABridge",
         "......==........\n"
         " ......==........\n"
         "......][rrrrrrrr\n"
         " ....==..........\n"
         "....==..........\n"
         " ..==............\n",
         {"river 3,2 l"}},
        {"RoadIntoACity",
         "................\n"
         " ................\n"
         "========Cn......\n"
         " ................\n"
         "................\n"
         " ................\n",
         {}},
        {"RoadStoppingBesideTheCapital",
         "................\n"
         " ......Hx........\n"
         "========........\n"
         " ................\n"
         "................\n"
         " ................\n",
         {"road 3,2 r"}},
        {"RoadStoppingATileShortOfAFactory",
         "................\n"
         " ................\n"
         "======..Fa......\n"
         " ................\n"
         "................\n"
         " ................\n",
         {"road 2,2 r"}},
        {"LooseRoadPieceByTheCapital",
         "................\n"
         " ................\n"
         "......==........\n"
         " ......Ha........\n"
         "................\n"
         " ................\n",
         {"road 3,2 r", "road 3,2 l"}},
        {"RoadDownToALake",
         "................\n"
         " ..........~~~~~~\n"
         "========~~~~~~~~\n"
         " ..........~~~~~~\n"
         "................\n"
         " ................\n",
         {}},
        {"RoadThroughAWood",
         "................\n"
         " ................\n"
         "======ff========\n"
         " ................\n"
         "................\n"
         " ................\n",
         {}},
        {"RoadIntoAWoodThatItDoesNotLeave",
         "................\n"
         " ................\n"
         "======ff..======\n"
         " ................\n"
         "................\n"
         " ................\n",
         {"road 2,2 r", "road 5,2 l"}},
        {"RoadThroughAWoodThatTurnsInside",
         "........==......\n"
         " ......==........\n"
         "======ff........\n"
         " ................\n"
         "................\n"
         " ................\n",
         {"road 3,1 dl", "road 2,2 r"}},
        {"RoadOverAMountain",
         "................\n"
         " ................\n"
         "======^^========\n"
         " ................\n"
         "................\n"
         " ................\n",
         {"road 2,2 r", "road 4,2 l"}},
        {"RoadStoppingOnTheTileBeforeTheRaggedEdge",
         "................\n"
         " ................\n"
         "..========Cn....\n"
         " ................\n"
         "................\n"
         " ................\n",
         {"road 1,2 l"}},
    };

    // The fixture has no members of its own; each instance carries one WayLayout through GetParam.
    class WayEndsTest : public testing::TestWithParam<WayLayout>
    {
    };
}

TEST_P(WayEndsTest, FindsTheEndsThatRunOntoNothing)
{
    // Comparing whole vectors checks the count, the values and the order at once.
    EXPECT_EQ(GetParam().mLooseEnds, LooseEndsOf(GetParam().mTerrain));
}

// Each layout's mName becomes its test name, so names must be unique and made of letters, digits
// and underscores, as these CamelCase names are.
INSTANTIATE_TEST_SUITE_P(Layouts, WayEndsTest, testing::ValuesIn(WAY_LAYOUTS),
                         [](const testing::TestParamInfo<WayLayout>& info) { return info.param.mName; });

TEST(WayEndsMessageTest, NamesTheTileRunOntoAndTheBuildingsCloseBy)
{
    MapText text;
    MapTextError error;
    ASSERT_TRUE(text.Parse("terrain:\n"
                           "................\n"
                           " ......Hx........\n"
                           "========........\n"
                           " ................\n",
                           error))
        << error.mMessage;
    const Map map = MakeMap(text);
    const std::vector<LooseEnd> ends = FindLooseEnds(map);
    ASSERT_EQ(1u, ends.size());
    // Only the capital at 3,1 lies within two tiles of the end at 3,2, so it is the one building
    // named. The road's last piece leaves right onto the grass at 4,2.
    EXPECT_EQ("road at 3,2 runs out right onto grass at 4,2; capital_city at 3,1 close by",
              DescribeLooseEnd(map, ends[0]));
}

// Every river and road of every shipped map runs on at both ends, and every
// building a road leads to joins it (way_ends.h tells how the ends are
// judged). tools/map_picture draws a map to see what a message means.
TEST(ShippedWayEndsTest, EveryRiverAndRoadRunsOnAtBothEnds)
{
    std::vector<std::string> paths;
    // Walks all of content/maps, subfolders included, not only the versus maps.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TestPaths::Source("content/maps")))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths)
    {
        MapText text;
        MapTextError error;
        ASSERT_TRUE(text.Parse(TestPaths::ReadWholeFile(path), error)) << FormatMapTextError(path, error);
        const Map map = MakeMap(text);
        // Each loose end is reported as a separate failure, so one map can report several and the
        // remaining maps are still checked.
        for (const LooseEnd& end : FindLooseEnds(map))
        {
            // GetTilePosition gives where the tile is written in the text file, so each message
            // reads as path:line:column.
            const TextPosition at = text.GetTilePosition(end.mTileX, end.mTileY);
            ADD_FAILURE() << path << ":" << at.mLine << ":" << at.mColumn << ": " << DescribeLooseEnd(map, end);
        }
    }
}
