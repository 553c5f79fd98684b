/*
 * Computes six-bit masks of a hex tile's neighbours and turns them into picture names: a suffix
 * for roads, rivers and bridges, a list of mirrored shore pieces for lakes, and a direction suffix
 * for river mouths. GetNeighbourMask and GetShoreMask walk the six directions through
 * Map::GetNextTile and set bit (5 - d) for each neighbour that matches. GetSuffix and
 * GetShorePieces are pure lookups on such a mask. HasRiverMouth instead looks two tiles out in one
 * direction. No state is shared, so calls may come in any order.
 */
#include "game_view/terrain_joins.h"

#include "game/map.h"
#include "game_view/hex_layout.h"
#include "utils/assert.h"

namespace
{
    // HasRiverMouth treats a bridge tile like river, so a run of river with a bridge in it still
    // counts as flowing into the lake.
    bool IsRiverOrBridge(TerrainType terrain)
    {
        return terrain == TERRAIN_TYPE_RIVER || terrain == TERRAIN_TYPE_BRIDGE;
    }

    // One row of the shore table: only the first mCount pieces are copied out, and unused slots of
    // mPieces stay zeroed.
    struct ShoreEntry
    {
        int mCount;
        TerrainJoins::ShorePiece mPieces[TerrainJoins::MAX_SHORE_PIECES];
    };
}

// Example: matching neighbours only to the right (d = 1, bit 16) and left (d = 4, bit 2) give 18,
// which GetSuffix maps to "l_r". Neighbours off the map never set a bit, so a way reaching the
// border counts as having no neighbour there.
int TerrainJoins::GetNeighbourMask(const Map& map, int tileX, int tileY, TerrainType a, TerrainType b)
{
    int mask = 0;
    for (int d = 0; d < DIRECTION_COUNT; ++d)
    {
        int nextX = 0;
        int nextY = 0;
        Map::GetNextTile(tileX, tileY, static_cast<Direction>(d), nextX, nextY);
        if (!HexLayout::IsOnMap(nextX, nextY, map.GetTileCountX(), map.GetTileCountY()))
            continue;
        const TerrainType terrain = map.GetTerrainType(nextX, nextY);
        // Passing the same type as both a and b matches that type alone.
        if (terrain == a || terrain == b)
            mask |= 1 << (5 - d);
    }
    return mask;
}

const char* TerrainJoins::GetSuffix(int mask)
{
    // Masks run from 0 to 63.
    ASSERT(mask >= 0 && mask < SUFFIX_COUNT);
    // A suffix names the edges its picture leaves by, so that each piece
    // meets exactly the neighbours of its mask and shows no arm that ends at
    // a neighbour with nothing to join. A way with one neighbour or none runs
    // straight on through the tile (off the map's edge, into a lake, up to a
    // building) and shares the straight picture. Masks that no shipped map
    // has keep to the terrain's own picture.
    switch (mask)
    {
    case 0: case 2: case 16: case 18: return "l_r";
    case 1: case 8: case 9: return "ul_dr";
    case 4: case 32: case 36: return "ur_dl";
    case 3: return "l_ul";
    case 5: return "ul_dl";
    case 6: return "dl_l";
    case 7: return "dl_l_ul";
    case 10: return "l_dr";
    case 12: return "dr_dl";
    case 13: return "dr_dl_ul";
    case 14: return "dr_dl_l";
    case 17: return "ul_r";
    case 19: return "r_l_ul";
    case 20: return "r_dl";
    case 21: return "r_dl_ul";
    case 22: return "r_dl_l";
    case 23: return "r_dl_l_ul";
    case 24: return "r_dr";
    case 26: return "r_dr_l";
    case 30: return "r_dr_dl_l";
    case 31: return "r_dr_dl_l_ul";
    case 33: return "ur_ul";
    case 34: return "l_ur";
    case 37: return "ur_dl_ul";
    case 38: return "ur_dl_l";
    case 40: return "ur_dr";
    case 41: return "ur_dr_ul";
    case 42: return "ur_dr_l";
    case 43: return "ur_dr_l_ul";
    case 44: return "ur_dr_dl";
    case 48: return "ur_r";
    case 49: return "ur_r_ul";
    case 50: return "ur_r_l";
    case 51: return "ur_r_l_ul";
    case 54: return "ur_r_dl_l";
    case 55: return "ur_r_dl_l_ul";
    case 56: return "ur_r_dr";
    case 58: return "ur_r_dr_l";
    case 59: return "ur_r_dr_l_ul";
    case 60: return "ur_r_dr_dl";
    case 62: return "ur_r_dr_dl_l";
    // Every mask not listed lands here, for example 63 (all six neighbours) or 11.
    default: return "xxx";
    }
}

// The opposite sense of GetNeighbourMask: a bit is set for each neighbour on the map that is not
// lake, that is each side needing a shore. Off-map neighbours leave their bit clear, so a lake at
// the border draws no shore along it. Example: land only to the left (d = 4) gives 2.
int TerrainJoins::GetShoreMask(const Map& map, int tileX, int tileY)
{
    int mask = 0;
    for (int d = 0; d < DIRECTION_COUNT; ++d)
    {
        int nextX = 0;
        int nextY = 0;
        Map::GetNextTile(tileX, tileY, static_cast<Direction>(d), nextX, nextY);
        if (HexLayout::IsOnMap(nextX, nextY, map.GetTileCountX(), map.GetTileCountY()) &&
            map.GetTerrainType(nextX, nextY) != TERRAIN_TYPE_LAKE)
            mask |= 1 << (5 - d);
    }
    return mask;
}

// Fills the caller's array of MAX_SHORE_PIECES and returns how many were written. Mask 0 (lake all
// round) gives no piece and 63 gives the single "6". Example: mask 5 (land up-left and down-left)
// gives "1a" flipped in x, then "1c" flipped in both.
int TerrainJoins::GetShorePieces(int mask, ShorePiece pieces[MAX_SHORE_PIECES])
{
    ASSERT(mask >= 0 && mask < SUFFIX_COUNT);
    // The shore pictures cover one to six sides; mirrored copies cover the
    // rest, so eighteen pictures serve all 64 masks.
    static const ShoreEntry shores[SUFFIX_COUNT] = {
        {0, {}},
        {1, {{"1a", true, false}}},
        {1, {{"1b", true, false}}},
        {1, {{"2b", true, false}}},
        {1, {{"1c", true, true}}},
        {2, {{"1a", true, false}, {"1c", true, true}}},
        {1, {{"2d", true, true}}},
        {1, {{"3a", true, false}}},
        {1, {{"1c", false, true}}},
        {2, {{"1a", true, false}, {"1c", false, true}}},
        {2, {{"1c", false, true}, {"1b", true, true}}},
        {2, {{"1c", false, true}, {"2b", true, false}}},
        {1, {{"2c", false, true}}},
        {2, {{"2c", false, true}, {"1a", true, false}}},
        {1, {{"3c", true, false}}},
        {1, {{"4b", true, false}}},
        {1, {{"1b", false, false}}},
        {2, {{"1b", false, false}, {"1a", true, false}}},
        {2, {{"1b", false, false}, {"1b", true, false}}},
        {2, {{"1b", false, false}, {"2b", true, false}}},
        {2, {{"1b", false, false}, {"1c", true, true}}},
        {3, {{"1b", false, false}, {"1a", true, false}, {"1c", true, true}}},
        {2, {{"1b", false, false}, {"2d", true, true}}},
        {2, {{"1b", false, false}, {"3a", true, false}}},
        {1, {{"2d", false, true}}},
        {2, {{"2d", false, true}, {"1a", true, false}}},
        {2, {{"2d", false, true}, {"1b", true, false}}},
        {2, {{"2d", false, true}, {"2b", true, false}}},
        {1, {{"3c", false, false}}},
        {2, {{"3c", false, false}, {"1a", true, false}}},
        {1, {{"4a", false, false}}},
        {1, {{"5a", true, false}}},
        {1, {{"1a", false, false}}},
        {1, {{"2a", false, false}}},
        {2, {{"1a", false, false}, {"1b", true, false}}},
        {1, {{"3b", true, true}}},
        {2, {{"1a", false, false}, {"1c", true, true}}},
        {2, {{"1c", true, true}, {"2a", false, false}}},
        {2, {{"1a", false, false}, {"2d", true, true}}},
        {1, {{"4d", true, true}}},
        {2, {{"1a", false, false}, {"1c", false, true}}},
        {2, {{"1c", false, true}, {"2a", false, false}}},
        {3, {{"1a", false, false}, {"1c", false, true}, {"1b", true, false}}},
        {2, {{"1c", false, true}, {"3b", true, true}}},
        {2, {{"1a", false, false}, {"2c", false, true}}},
        {2, {{"2a", false, false}, {"2c", false, true}}},
        {2, {{"1a", false, false}, {"3c", true, false}}},
        {1, {{"5b", true, false}}},
        {1, {{"2b", false, false}}},
        {1, {{"3b", false, true}}},
        {2, {{"1b", true, false}, {"2b", false, false}}},
        {1, {{"4c", false, true}}},
        {2, {{"1c", true, true}, {"2b", false, false}}},
        {2, {{"1c", true, true}, {"3b", false, true}}},
        {2, {{"2b", false, false}, {"2d", true, true}}},
        {1, {{"5c", true, true}}},
        {1, {{"3a", false, false}}},
        {1, {{"4d", false, true}}},
        {2, {{"1b", true, false}, {"3a", false, false}}},
        {1, {{"5c", false, true}}},
        {1, {{"4b", false, false}}},
        {1, {{"5b", false, false}}},
        {1, {{"5a", false, false}}},
        {1, {{"6", false, false}}},
    };
    // The table has exactly SUFFIX_COUNT rows, one per mask, so the mask indexes it directly.
    const ShoreEntry& entry = shores[mask];
    for (int i = 0; i < entry.mCount; ++i)
        pieces[i] = entry.mPieces[i];
    return entry.mCount;
}

// near is the tile beside the lake in that direction and far is the one beyond it; both must be
// river or bridge. A single river tile touching the lake is therefore not a mouth.
bool TerrainJoins::HasRiverMouth(const Map& map, int tileX, int tileY, Direction direction)
{
    int nearX = 0;
    int nearY = 0;
    int farX = 0;
    int farY = 0;
    Map::GetNextTile(tileX, tileY, direction, nearX, nearY);
    // Stepping from near rather than from the lake tile keeps the hex row offsets right for the
    // second step.
    Map::GetNextTile(nearX, nearY, direction, farX, farY);
    // Reads beyond the edge give the border tile, so a river running off
    // the map still flows into the lake.
    return IsRiverOrBridge(map.GetTerrainType(nearX, nearY)) && IsRiverOrBridge(map.GetTerrainType(farX, farY));
}

// The order follows Direction values 0 to 5, up-right first and up-left last, matching the mask
// bits.
const char* TerrainJoins::GetRiverMouthSuffix(Direction direction)
{
    static const char* const suffixes[DIRECTION_COUNT] = {"ur", "r", "dr", "dl", "l", "ul"};
    ASSERT(direction >= 0 && direction < DIRECTION_COUNT);
    return suffixes[direction];
}
