#include "animation_frames.h"
#include "mission_texts.h"
#include "picture_pixels.h"

#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game_view/terrain_joins.h"
#include "game_view/terrain_picture_names.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The road, river and bridge pieces as the battle map lays them side by
// side: each piece leaves its tile across exactly the edges of the
// neighbours that its mask names, so that it meets them and shows no arm
// that ends at a neighbour with nothing to join. A way with one neighbour
// or none runs straight on through its tile (off the map's edge, into a
// lake or up to a building): that straight arm is the one arm allowed
// beyond the mask.
namespace
{
    // The midpoints of the hex's edges in a 78 x 85 tile picture, by
    // direction (up-right, right, down-right, down-left, left, up-left),
    // and the picture's centre, where the game puts the tile's centre.
    const double EDGE_MIDPOINTS[DIRECTION_COUNT][2] = {{58.5, 11}, {78, 43}, {58.5, 75},
                                                       {19.5, 75}, {0, 43},  {19.5, 11}};
    const double CENTRE_X = 39.0;
    const double CENTRE_Y = 43.0;
    // How far inside the edge the probes look: past the edge's softened
    // rim, well short of where arms towards other edges could reach.
    const double INSET = 4.0;
    // Probes to either side of the midpoint, along the edge.
    const double ACROSS = 2.5;

    int Bit(int direction)
    {
        return 1 << (5 - direction);
    }

    // The edges a piece of that mask must leave by.
    int ExpectedEdges(int mask)
    {
        int count = 0;
        int only = -1;
        for (int d = 0; d < DIRECTION_COUNT; ++d)
            if (mask & Bit(d))
            {
                ++count;
                only = d;
            }
        if (count == 0)
            return Bit(DIRECTION_LEFT) | Bit(DIRECTION_RIGHT);
        if (count == 1)
            return mask | Bit((only + 3) % DIRECTION_COUNT);
        return mask;
    }

    std::string Edges(int mask)
    {
        static const char* const names[DIRECTION_COUNT] = {"ur", "r", "dr", "dl", "l", "ul"};
        std::string text;
        for (int d = 0; d < DIRECTION_COUNT; ++d)
            if (mask & Bit(d))
                text += (text.empty() ? "" : " ") + std::string(names[d]);
        return text.empty() ? "none" : text;
    }

    // What a piece puts on the ground: the road's dirt, the bridge's deck,
    // the river's water. Pixels the piece leaves clear are transparent, so
    // that the grass under it shows.
    bool IsRoad(const SDL_Color& c)
    {
        return c.unused > 200 && c.r > c.b + 25;
    }

    bool IsRiverWater(const SDL_Color& c)
    {
        return c.unused > 200 && c.b > c.r + 30;
    }

    bool IsDeck(const SDL_Color& c)
    {
        return c.unused > 200;
    }

    bool IsClear(const SDL_Color& c)
    {
        return c.unused < 40;
    }

    // The edges across which the picture's piece leaves its tile: at all
    // three probes of the edge the piece's ground; an edge counts as bare
    // when all three are clear, and as neither (a smudge) otherwise.
    int EdgesLeft(const PicturePixels& picture, bool (*isPiece)(const SDL_Color&), int& smudged)
    {
        int mask = 0;
        smudged = 0;
        for (int d = 0; d < DIRECTION_COUNT; ++d)
        {
            const double dx = CENTRE_X - EDGE_MIDPOINTS[d][0];
            const double dy = CENTRE_Y - EDGE_MIDPOINTS[d][1];
            const double length = std::hypot(dx, dy);
            const double ux = dx / length;
            const double uy = dy / length;
            int piece = 0;
            int clear = 0;
            for (double across : {-ACROSS, 0.0, ACROSS})
            {
                const double x = EDGE_MIDPOINTS[d][0] + ux * INSET - uy * across;
                const double y = EDGE_MIDPOINTS[d][1] + uy * INSET + ux * across;
                const SDL_Color colour =
                    picture.Get(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
                piece += isPiece(colour) ? 1 : 0;
                clear += IsClear(colour) ? 1 : 0;
            }
            if (piece == 3)
                mask |= Bit(d);
            else if (clear != 3)
                smudged |= Bit(d);
        }
        return mask;
    }

    struct Piece
    {
        std::string path;
        bool (*isPiece)(const SDL_Color&);
        // The river's pieces lie under the bridge's deck and must show
        // nothing where the deck leaves; the bank's sand and the verge are
        // part of the river's and the road's edges.
        bool clearElsewhere;
    };

    std::vector<Piece> PiecesOf(const std::string& set, const std::string& suffix)
    {
        std::vector<Piece> pieces = {
            {TerrainPictureNames::GetRoad(set, suffix), IsRoad, true},
            {TerrainPictureNames::GetBridge(set, suffix), IsDeck, true},
        };
        for (const std::string& frame : ReadAnimationFrames(set + "river/river.anim"))
            pieces.push_back({TerrainPictureNames::GetRiver(set, suffix, frame), IsRiverWater, true});
        return pieces;
    }
}

TEST(JoinPictures, EachPieceLeavesByTheEdgesOfTheNeighboursItsMaskNames)
{
    int checked = 0;
    for (const char* set : {"data/terrain/", "data/terrain_mini/"})
        for (int mask = 0; mask < TerrainJoins::SUFFIX_COUNT; ++mask)
        {
            const std::string suffix = TerrainJoins::GetSuffix(mask);
            // Joins without a picture show the terrain's own picture, which
            // reaches every edge.
            if (suffix == "xxx")
                continue;
            for (const Piece& piece : PiecesOf(set, suffix))
            {
                SCOPED_TRACE(piece.path);
                const PicturePixels picture(piece.path);
                ASSERT_TRUE(picture.IsLoaded());
                int smudged = 0;
                const int left = EdgesLeft(picture, piece.isPiece, smudged);
                EXPECT_EQ(Edges(ExpectedEdges(mask)), Edges(left)) << "mask " << mask << " (" << Edges(mask) << ")";
                EXPECT_EQ(0, smudged) << "half-drawn edges " << Edges(smudged);
                ++checked;
            }
        }
    EXPECT_GT(checked, 0);
}

// Every road, river and bridge tile of every shipped map joins its
// neighbours with a picture of its own, not the terrain's fallback, whose
// arms run to every edge and end at whatever lies there.
TEST(JoinPictures, EveryJoinOnTheShippedMapsHasItsOwnPicture)
{
    ScopedWorkingFolder folder(TestPaths::Built(""));
    struct Kind
    {
        TerrainType terrain;
        TerrainType joinsA;
        TerrainType joinsB;
        const char* name;
    };
    const Kind kinds[] = {
        {TERRAIN_TYPE_ROAD, TERRAIN_TYPE_ROAD, TERRAIN_TYPE_BRIDGE, "road"},
        {TERRAIN_TYPE_RIVER, TERRAIN_TYPE_RIVER, TERRAIN_TYPE_BRIDGE, "river"},
        // A bridge lies over the river's picture and carries the road.
        {TERRAIN_TYPE_BRIDGE, TERRAIN_TYPE_RIVER, TERRAIN_TYPE_BRIDGE, "river under a bridge"},
        {TERRAIN_TYPE_BRIDGE, TERRAIN_TYPE_BRIDGE, TERRAIN_TYPE_ROAD, "bridge"},
    };
    int maps = 0;
    for (const char* kindOfMission : {"tutorial", "versus", "campaign"})
        for (const MissionFile& file : ReadMissionFiles(kindOfMission))
        {
            SCOPED_TRACE(file.mPath);
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
            ASSERT_TRUE(mission);
            std::unique_ptr<Game> game = LoadBattle(*mission);
            ASSERT_TRUE(game);
            const Map& map = *game->GetMap();
            ++maps;
            for (int y = 0; y < map.GetTileCountY(); ++y)
                for (int x = 0; x < map.GetTileCountX(); ++x)
                    for (const Kind& kind : kinds)
                    {
                        if (map.GetTerrainType(x, y) != kind.terrain)
                            continue;
                        const int mask = TerrainJoins::GetNeighbourMask(map, x, y, kind.joinsA, kind.joinsB);
                        EXPECT_NE("xxx", std::string(TerrainJoins::GetSuffix(mask)))
                            << kind.name << " at " << x << "," << y << " joins " << Edges(mask) << " (mask "
                            << mask << ")";
                    }
        }
    EXPECT_GT(maps, 0);
}
