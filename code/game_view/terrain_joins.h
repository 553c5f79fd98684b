#pragma once

#include "game/game_types.h"

class Map;

// How roads, rivers, bridges and lake shores join their neighbours. A tile's
// neighbours make a six-bit mask, bit (5 - d) for direction d: up-right 32,
// right 16, down-right 8, down-left 4, left 2, up-left 1. The mask picks the
// picture suffix (roads, rivers, bridges) or the shore pieces (lakes).
class TerrainJoins
{
public:
    static const int SUFFIX_COUNT = 64;
    static const int MAX_SHORE_PIECES = 3;

    // One shore picture of a lake tile, mirrored as it says.
    struct ShorePiece
    {
        const char* mName;
        bool mFlipX;
        bool mFlipY;
    };

    // Neighbours inside the map whose terrain is a or b.
    static int GetNeighbourMask(const Map& map, int tileX, int tileY, TerrainType a, TerrainType b);
    // The picture suffix of a join; "xxx" for joins that have no picture.
    static const char* GetSuffix(int mask);

    // Neighbours inside the map that are not lake: the shore to draw.
    static int GetShoreMask(const Map& map, int tileX, int tileY);
    // The shore pieces of a mask, in drawing order; gives their number (0..3).
    static int GetShorePieces(int mask, ShorePiece pieces[MAX_SHORE_PIECES]);

    // Whether a river flows into the lake tile from direction d: the two
    // tiles beyond the shore that way are both river or bridge.
    static bool HasRiverMouth(const Map& map, int tileX, int tileY, Direction direction);
    static const char* GetRiverMouthSuffix(Direction direction);
};
