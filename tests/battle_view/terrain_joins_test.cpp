/*
 * Checks how the terrain view chooses pictures from a tile's neighbours: the road join mask and
 * picture name, lake shore masks and the shore pieces drawn for them, river mouths, weighted
 * picture variations, and folder and file names. Most tests paint a grass map and set terrain
 * around tile (2, 2) through Map::GetNextTile, so the neighbours follow the hex offsets of an even
 * row. The expected masks show one bit per direction: up-left 1, left 2, down-left 4, down-right
 * 8, right 16, up-right 32.
 */
#include "game/map.h"
#include "game_view/terrain_joins.h"
#include "game_view/terrain_picture_names.h"
#include "game_view/terrain_variations.h"
#include "utils/decoration_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
    // A grass map with the given terrain on the given tiles.
    struct TilePaint
    {
        int x;
        int y;
        TerrainType terrain;
    };

    // Every tile is set to the background first, so no tile keeps a terrain the map started with.
    // Later paints overwrite earlier ones.
    Map MakeMap(int countX, int countY, std::initializer_list<TilePaint> paints,
                TerrainType background = TERRAIN_TYPE_GRASS)
    {
        Map map(countX, countY);
        for (int y = 0; y < countY; ++y)
            for (int x = 0; x < countX; ++x)
                map.SetTerrainType(x, y, background);
        for (const TilePaint& paint : paints)
            map.SetTerrainType(paint.x, paint.y, paint.terrain);
        return map;
    }

    // The neighbour of (2, 2) (an even row) in a direction, on a 6 x 6 map.
    TilePaint Next(Direction direction, TerrainType terrain)
    {
        int x = 0;
        int y = 0;
        Map::GetNextTile(2, 2, direction, x, y);
        return TilePaint{x, y, terrain};
    }

    // Writes each shore piece as its name plus fx or fy for flips, joined by "; ", so a whole
    // result compares as one string. A mask with no pieces gives an empty string.
    std::string Pieces(int mask)
    {
        TerrainJoins::ShorePiece pieces[TerrainJoins::MAX_SHORE_PIECES];
        const int count = TerrainJoins::GetShorePieces(mask, pieces);
        std::string text;
        for (int i = 0; i < count; ++i)
        {
            if (i > 0)
                text += "; ";
            text += pieces[i].mName;
            if (pieces[i].mFlipX)
                text += " fx";
            if (pieces[i].mFlipY)
                text += " fy";
        }
        return text;
    }
}

TEST(TerrainJoinsTest, RoadPictureFollowsItsNeighbours)
{
    const TerrainType road = TERRAIN_TYPE_ROAD;
    struct Case
    {
        const char* what;
        std::vector<Direction> roads;
        int mask;
        const char* picture;
    };
    // Isolated tiles and road ends have no picture of their own and use the straight left-right
    // one. Mask 57, a join that no map uses, gives the road_xxx name.
    const Case cases[] = {
        {"up-right and down-left", {DIRECTION_UP_RIGHT, DIRECTION_DOWN_LEFT}, 36,
         "data/terrain/road/road_ur_dl.png"},
        {"isolated: straight through", {}, 0, "data/terrain/road/road_l_r.png"},
        {"a road's end runs straight on", {DIRECTION_LEFT}, 2, "data/terrain/road/road_l_r.png"},
        {"left and right", {DIRECTION_LEFT, DIRECTION_RIGHT}, 18, "data/terrain/road/road_l_r.png"},
        {"up-left and right", {DIRECTION_UP_LEFT, DIRECTION_RIGHT}, 17, "data/terrain/road/road_ul_r.png"},
        {"down-left and left", {DIRECTION_DOWN_LEFT, DIRECTION_LEFT}, 6, "data/terrain/road/road_dl_l.png"},
        {"a junction of right, down-left and up-left", {DIRECTION_RIGHT, DIRECTION_DOWN_LEFT, DIRECTION_UP_LEFT}, 21,
         "data/terrain/road/road_r_dl_ul.png"},
        {"up-right, right and down-right", {DIRECTION_UP_RIGHT, DIRECTION_RIGHT, DIRECTION_DOWN_RIGHT}, 56,
         "data/terrain/road/road_ur_r_dr.png"},
        {"a join no map has has no picture",
         {DIRECTION_UP_RIGHT, DIRECTION_RIGHT, DIRECTION_DOWN_RIGHT, DIRECTION_UP_LEFT}, 57,
         "data/terrain/road/road_xxx.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Map map = MakeMap(6, 6, {{2, 2, road}});
        for (Direction d : c.roads)
        {
            const TilePaint paint = Next(d, road);
            map.SetTerrainType(paint.x, paint.y, paint.terrain);
        }
        // The bridge argument is a terrain that also counts as joining, so roads meet bridges.
        const int mask = TerrainJoins::GetNeighbourMask(map, 2, 2, road, TERRAIN_TYPE_BRIDGE);
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(TerrainPictureNames::GetRoad("data/terrain/", TerrainJoins::GetSuffix(mask)), c.picture);
    }
}

TEST(TerrainJoinsTest, BridgesCountForRoadsAndTheMapEdgeCountsForNothing)
{
    // A bridge to the right joins the road; a road tile in the corner has
    // neighbours off the map that join nothing.
    Map map = MakeMap(6, 6, {{2, 2, TERRAIN_TYPE_ROAD}, Next(DIRECTION_RIGHT, TERRAIN_TYPE_BRIDGE)});
    EXPECT_EQ(TerrainJoins::GetNeighbourMask(map, 2, 2, TERRAIN_TYPE_ROAD, TERRAIN_TYPE_BRIDGE), 16);
    // Asking for river neighbours gives the same 16, because the bridge counts for whichever
    // terrain is asked.
    EXPECT_EQ(TerrainJoins::GetNeighbourMask(map, 2, 2, TERRAIN_TYPE_RIVER, TERRAIN_TYPE_BRIDGE), 16);

    // (0, 0) has only its right (16) and down-right (8) neighbours on the map. Neighbours off the
    // map add no bits.
    Map allRoad = MakeMap(3, 3, {}, TERRAIN_TYPE_ROAD);
    // (0, 0) on an even row: right, down-right exist; the rest are off the map.
    EXPECT_EQ(TerrainJoins::GetNeighbourMask(allRoad, 0, 0, TERRAIN_TYPE_ROAD, TERRAIN_TYPE_BRIDGE), 16 | 8);
}

TEST(TerrainJoinsTest, RiverAndBridgePicturesSpliceTheirNames)
{
    // The variation is spliced in as given and .png is appended after it, so a name already ending
    // in .png gives .png.png.
    EXPECT_EQ(TerrainPictureNames::GetRiver("data/terrain/", "l_r", "w0.png"),
              "data/terrain/river/river_l_r-w0.png.png");
    EXPECT_EQ(TerrainPictureNames::GetBridge("data/terrain_mini/", "ur_dl"),
              "data/terrain_mini/bridge/bridge_ur_dl.png");
    EXPECT_EQ(TerrainPictureNames::GetLakeShore("data/terrain/", "1c", "f1.png"),
              "data/terrain/lake/transitions/lake-1c-f1.png.png");
    EXPECT_EQ(TerrainPictureNames::GetRiverMouth("data/terrain/", "dl", "f0.png"),
              "data/terrain/river/river_to_lake/river_to_lake-dl-f0.png.png");
}

TEST(TerrainJoinsTest, LakeShores)
{
    const TerrainType lake = TERRAIN_TYPE_LAKE;
    struct Case
    {
        const char* what;
        std::vector<Direction> lakes;
        int mask;
        const char* pieces;
    };
    // The shore mask sets bits for the neighbours that are not lake, so lake on every side gives 0
    // and no lake gives 63. For example, lake to the right, down-left and up-left leaves up-right
    // 32, down-right 8 and left 2, which sum to 42.
    const Case cases[] = {
        {"surrounded by lake",
         {DIRECTION_UP_RIGHT, DIRECTION_RIGHT, DIRECTION_DOWN_RIGHT, DIRECTION_DOWN_LEFT, DIRECTION_LEFT,
          DIRECTION_UP_LEFT},
         0, ""},
        {"no lake neighbour", {}, 63, "6"},
        {"shore down-left and up-left",
         {DIRECTION_UP_RIGHT, DIRECTION_RIGHT, DIRECTION_DOWN_RIGHT, DIRECTION_LEFT},
         5, "1a fx; 1c fx fy"},
        {"shore up-right only",
         {DIRECTION_RIGHT, DIRECTION_DOWN_RIGHT, DIRECTION_DOWN_LEFT, DIRECTION_LEFT, DIRECTION_UP_LEFT},
         32, "1a"},
        {"three pieces", {DIRECTION_RIGHT, DIRECTION_DOWN_LEFT, DIRECTION_UP_LEFT}, 42, "1a; 1c fy; 1b fx"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Map map = MakeMap(6, 6, {{2, 2, lake}});
        for (Direction d : c.lakes)
        {
            const TilePaint paint = Next(d, lake);
            map.SetTerrainType(paint.x, paint.y, paint.terrain);
        }
        const int mask = TerrainJoins::GetShoreMask(map, 2, 2);
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(Pieces(mask), c.pieces);
    }
    // Every mask has at most three pieces, each a picture of the 18.
    const std::vector<std::string> names = {"1a", "1b", "1c", "2a", "2b", "2c", "2d", "3a", "3b",
                                            "3c", "4a", "4b", "4c", "4d", "5a", "5b", "5c", "6"};
    // Each of the SUFFIX_COUNT masks must give pieces only when some shore bit is set, and only
    // names from the list above.
    for (int mask = 0; mask < TerrainJoins::SUFFIX_COUNT; ++mask)
    {
        TerrainJoins::ShorePiece pieces[TerrainJoins::MAX_SHORE_PIECES];
        const int count = TerrainJoins::GetShorePieces(mask, pieces);
        EXPECT_EQ(count == 0, mask == 0) << mask;
        for (int i = 0; i < count; ++i)
            EXPECT_NE(std::find(names.begin(), names.end(), pieces[i].mName), names.end()) << mask;
    }
}

TEST(TerrainJoinsTest, RiverMouthOnlyWhenTwoRiverTilesLieBeyondTheShore)
{
    struct Case
    {
        const char* what;
        TerrainType near;
        TerrainType far;
        bool mouth;
    };
    // A mouth needs both tiles beyond the shore to be river or bridge. A lake or grass in either
    // spot gives none.
    const Case cases[] = {
        {"river, river", TERRAIN_TYPE_RIVER, TERRAIN_TYPE_RIVER, true},
        {"river, bridge", TERRAIN_TYPE_RIVER, TERRAIN_TYPE_BRIDGE, true},
        {"bridge, river", TERRAIN_TYPE_BRIDGE, TERRAIN_TYPE_RIVER, true},
        {"river, grass", TERRAIN_TYPE_RIVER, TERRAIN_TYPE_GRASS, false},
        {"grass, river", TERRAIN_TYPE_GRASS, TERRAIN_TYPE_RIVER, false},
        {"river, lake", TERRAIN_TYPE_RIVER, TERRAIN_TYPE_LAKE, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Lake at (1, 3); to its right (2, 3) and (3, 3).
        Map map = MakeMap(6, 6, {{1, 3, TERRAIN_TYPE_LAKE}, {2, 3, c.near}, {3, 3, c.far}});
        // Left and right neighbours stay on the same row, so (2, 3) and (3, 3) are the two tiles
        // right of the lake. To its left is grass, so that direction has no mouth.
        EXPECT_EQ(TerrainJoins::HasRiverMouth(map, 1, 3, DIRECTION_RIGHT), c.mouth);
        EXPECT_FALSE(TerrainJoins::HasRiverMouth(map, 1, 3, DIRECTION_LEFT));
    }
    EXPECT_STREQ(TerrainJoins::GetRiverMouthSuffix(DIRECTION_RIGHT), "r");
    EXPECT_STREQ(TerrainJoins::GetRiverMouthSuffix(DIRECTION_UP_LEFT), "ul");

    // A river running off the edge: reads beyond the map give the border tile.
    Map edge = MakeMap(4, 4, {{2, 1, TERRAIN_TYPE_LAKE}, {3, 1, TERRAIN_TYPE_RIVER}});
    // The second tile to the right would be x = 4, off the 4-wide map. The read gives the border
    // tile (3, 1), a river, so the mouth is found.
    EXPECT_TRUE(TerrainJoins::HasRiverMouth(edge, 2, 1, DIRECTION_RIGHT));
}

TEST(TerrainJoinsTest, VariationsFollowTheirWeights)
{
    // 60 and 30 with three files: about 60, 30 and 10 % of the tiles, with
    // the tiles' values drawn as the map view draws them.
    const std::vector<int> weights = {60, 30, 0};
    int counts[3] = {0, 0, 0};
    // A fixed seed makes the 10,000 draws the same on every run, so the 200-tile tolerance can't
    // fail by chance.
    SeedDecorationRandom(20261214);
    for (int tile = 0; tile < 10000; ++tile)
        ++counts[TerrainVariations::Choose(weights, DecorationRandom())];
    EXPECT_NEAR(counts[0], 6000, 200);
    EXPECT_NEAR(counts[1], 3000, 200);
    EXPECT_NEAR(counts[2], 1000, 200);

    struct Case
    {
        std::vector<int> weights;
        int value;
        int variation;
    };
    // With {60, 30, 0}, values 0 to 59 pick 0, 60 to 89 pick 1, and 90 to 99 go to the last file
    // whatever its weight. 159 picks 0 just as 59 does, and an empty list gives -1.
    const Case cases[] = {
        {{60, 30, 0}, 59, 0},  {{60, 30, 0}, 60, 1},  {{60, 30, 0}, 89, 1}, {{60, 30, 0}, 90, 2},
        {{60, 30, 0}, 159, 0}, {{0}, 99, 0},           {{0, 0}, 5, 1},       {{100, 50}, 99, 0},
        {{}, 5, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TerrainVariations::Choose(c.weights, c.value), c.variation) << c.value;
}

TEST(TerrainJoinsTest, FlagAndFolderNames)
{
    // The team chooses the flag subfolder, and capturing switches the file name. The variation
    // folder adds a team subfolder for the capital city but none for a neutral seaport.
    EXPECT_EQ(TerrainPictureNames::GetFlag("data/terrain/", TEAM_NOBODY, false), "data/terrain/flags/neutral/flag.png");
    EXPECT_EQ(TerrainPictureNames::GetFlag("data/terrain/", TEAM_AXIS, true), "data/terrain/flags/axis/capturing.png");
    EXPECT_EQ(TerrainPictureNames::GetVariationFolder(TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES), "capital_city/allies/");
    EXPECT_EQ(TerrainPictureNames::GetVariationFolder(TERRAIN_TYPE_SEAPORT, TEAM_NOBODY), "seaport/");
}
