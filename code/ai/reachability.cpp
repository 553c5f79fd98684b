/*
 * Answers whether a unit could ever reach a tile, judging by terrain alone. Per unit type, every
 * passable tile gets the number of its connected part, found by a flood fill over neighbouring
 * tiles. These numbers are cached in mParts until Forget. IsInReach compares the target's part
 * with the parts of the start's neighbours. MayReach applies that to the target itself or to each
 * tile next to it.
 */
#include "ai/reachability.h"

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"
#include "utils/assert.h"

bool Reachability::MayReach(const Unit* unit, int targetX, int targetY, int stopDistance) const
{
    // Only stop distances 0 and 1 are handled: 0 asks for the target tile itself, 1 for any tile
    // next to it.
    ASSERT(stopDistance == 0 || stopDistance == 1);
    const std::vector<int>& parts = GetParts(unit);
    if (stopDistance == 0)
        return IsInReach(unit, parts, targetX, targetY);
    // With stop distance 1, one reachable neighbour suffices, so a target on a tile the type
    // cannot enter can still count.
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    {
        int nextX = 0;
        int nextY = 0;
        Map::GetNextTile(targetX, targetY, static_cast<Direction>(direction), nextX, nextY);
        if (IsInReach(unit, parts, nextX, nextY))
            return true;
    }
    return false;
}

void Reachability::Forget()
{
    mParts.clear();
}

bool Reachability::IsInReach(const Unit* unit, const std::vector<int>& parts, int tileX, int tileY) const
{
    const Map* map = mGame->GetMap();
    const int startX = unit->GetTileX();
    const int startY = unit->GetTileY();
    // The start always counts as reached, even when the type could not enter it.
    if (tileX == startX && tileY == startY)
        return true;
    if (!map->IsOnMap(tileX, tileY))
        return false;
    // Parts are stored row by row at index y * width + x, e.g. tile (3, 2) on a 10-wide board is
    // entry 23.
    const int part = parts[static_cast<size_t>(tileY * map->GetTileCountX() + tileX)];
    // A negative part means the type cannot stand on the target at all.
    if (part < 0)
        return false;
    // The start need not be passable itself (a unit may stand where its
    // type could not go); the way leaves it into a neighbouring part.
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    {
        int nextX = 0;
        int nextY = 0;
        Map::GetNextTile(startX, startY, static_cast<Direction>(direction), nextX, nextY);
        if (!map->IsOnMap(nextX, nextY))
            continue;
        if (parts[static_cast<size_t>(nextY * map->GetTileCountX() + nextX)] == part)
            return true;
    }
    return false;
}

const std::vector<int>& Reachability::GetParts(const Unit* unit) const
{
    // The outer vector is sized lazily, and again after Forget clears it. Each type's inner vector
    // stays empty until that type is first asked for.
    if (mParts.empty())
        mParts.resize(UNIT_TYPE_COUNT);
    std::vector<int>& parts = mParts[static_cast<size_t>(unit->GetUnitType())];
    if (!parts.empty())
        return parts;

    const Map* map = mGame->GetMap();
    const int tileCountX = map->GetTileCountX();
    const int tileCountY = map->GetTileCountY();
    // Every tile starts as -1, impassable; the pass below marks the tiles the type can enter.
    parts.assign(static_cast<size_t>(tileCountX * tileCountY), -1);
    // -2 marks a passable tile not yet given a part.
    for (int y = 0; y < tileCountY; ++y)
    {
        for (int x = 0; x < tileCountX; ++x)
        {
            // Off-limits tiles and terrain with a movement cost of zero or less stay at -1.
            if (!map->IsOffLimits(x, y) && unit->GetMovementCost(map->GetTerrainType(x, y)) > 0)
                parts[static_cast<size_t>(y * tileCountX + x)] = -2;
        }
    }
    int partCount = 0;
    std::vector<int> open;
    // Each passable tile not yet numbered seeds a new part, which the stack-driven flood fills
    // with one number. Parts are numbered 0, 1, 2 and so on, in the row-by-row order of their
    // first tile.
    for (int index = 0; index < tileCountX * tileCountY; ++index)
    {
        if (parts[static_cast<size_t>(index)] != -2)
            continue;
        parts[static_cast<size_t>(index)] = partCount;
        open.push_back(index);
        while (!open.empty())
        {
            const int tile = open.back();
            open.pop_back();
            for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
            {
                int nextX = 0;
                int nextY = 0;
                Map::GetNextTile(tile % tileCountX, tile / tileCountX, static_cast<Direction>(direction), nextX, nextY);
                // Neighbours off the board are skipped before their index is formed, since such an
                // index would wrap into another row.
                if (nextX < 0 || nextX >= tileCountX || nextY < 0 || nextY >= tileCountY)
                    continue;
                const int next = nextY * tileCountX + nextX;
                // Only tiles still at -2 join, so impassable or already numbered tiles stop the
                // flood and each tile is pushed at most once.
                if (parts[static_cast<size_t>(next)] != -2)
                    continue;
                parts[static_cast<size_t>(next)] = partCount;
                open.push_back(next);
            }
        }
        ++partCount;
    }
    return parts;
}
