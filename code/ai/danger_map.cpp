#include "ai/danger_map.h"

#include "game/game.h"
#include "game/map.h"
#include "game/tile_list.h"
#include "game/unit.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <algorithm>

namespace
{
    bool IsThreat(const Unit* enemy, const Unit* unit)
    {
        const UnitType enemyType = enemy->GetUnitType();
        const UnitType unitType = unit->GetUnitType();
        const int multiplier = enemy->GetDamageMultiplier();
        if (!enemy->IsOutOfAmmo() && Unit::GetDamage(enemyType, unitType, Unit::GUN_1, multiplier) != 0)
            return true;
        return Unit::GetDamage(enemyType, unitType, Unit::GUN_2, multiplier) != 0;
    }
}

void DangerMap::Allocate()
{
    const Map* map = mGame->GetMap();
    mDanger.assign(static_cast<size_t>(map->GetTileCountX() * map->GetTileCountY()), DANGER_NONE);
}

void DangerMap::MarkDangerousTiles(const Unit* unit)
{
    ASSERT(!mDanger.empty());
    std::fill(mDanger.begin(), mDanger.end(), DANGER_NONE);
    mUnmarkedThreats.clear();
    for (int unitIndex = 0; unitIndex < mGame->GetUnitCount(); ++unitIndex)
    {
        const Unit* enemy = mGame->GetUnitByIndex(unitIndex);
        if (enemy->GetTeam() == unit->GetTeam() || enemy->IsInTransport())
            continue;
        if (!IsThreat(enemy, unit) || mGame->IsInFogOfWar(enemy->GetTileX(), enemy->GetTileY(), unit->GetTeam()))
            continue;
        mUnmarkedThreats.push_back(enemy->GetUnitId());
    }
}

int DangerMap::GetReachBound(const Unit* enemy)
{
    // A machine gun's cone widens as it goes down the board; the others
    // move at least a tile per point of movement, then fire.
    if (enemy->GetUnitType() == UNIT_TYPE_MACHINE_GUN)
        return 2 * enemy->GetMaxAttackRange() + 2;
    return Max(0, enemy->GetMovementRange()) + enemy->GetMaxAttackRange() + 1;
}

const std::vector<int>& DangerMap::GetReach(const Unit* enemy) const
{
    Reach& reach = mReaches[enemy->GetUnitId()];
    if (!reach.tileIndexes.empty() && reach.unitType == enemy->GetUnitType() && reach.tileX == enemy->GetTileX() &&
        reach.tileY == enemy->GetTileY() && reach.movementRange == enemy->GetMovementRange())
        return reach.tileIndexes;

    reach.unitType = enemy->GetUnitType();
    reach.tileX = enemy->GetTileX();
    reach.tileY = enemy->GetTileY();
    reach.movementRange = enemy->GetMovementRange();
    reach.tileIndexes.clear();
    TileList tiles;
    mGame->GetListOfTilesThatUnitCanPotentiallyAttack(enemy, tiles, true);
    const int tileCountX = mGame->GetMap()->GetTileCountX();
    std::vector<bool> listed(mDanger.size(), false);
    for (const Tile& tile : tiles)
    {
        const int index = tile.y * tileCountX + tile.x;
        ASSERT(index >= 0 && index < mGame->GetMap()->GetTileCountX() * mGame->GetMap()->GetTileCountY());
        if (!listed[static_cast<size_t>(index)])
        {
            listed[static_cast<size_t>(index)] = true;
            reach.tileIndexes.push_back(index);
        }
    }
    return reach.tileIndexes;
}

DangerMap::Danger DangerMap::GetDanger(int tileX, int tileY) const
{
    ASSERT(!mDanger.empty());
    const Map* map = mGame->GetMap();
    if (!map->IsOnMap(tileX, tileY))
        return DANGER_NONE;
    // Every threat that could reach the tile is marked before it answers.
    for (size_t index = 0; index < mUnmarkedThreats.size();)
    {
        // An enemy gone since the marking fires at nothing any more.
        const Unit* enemy = mGame->GetUnit(mUnmarkedThreats[index]);
        if (!enemy)
        {
            mUnmarkedThreats.erase(mUnmarkedThreats.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (map->GetDistance(enemy->GetTileX(), enemy->GetTileY(), tileX, tileY) > GetReachBound(enemy))
        {
            ++index;
            continue;
        }
        for (const int tileIndex : GetReach(enemy))
            mDanger[static_cast<size_t>(tileIndex)] = DANGER_ENEMY_IN_RANGE;
        mUnmarkedThreats.erase(mUnmarkedThreats.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return mDanger[static_cast<size_t>(tileY * map->GetTileCountX() + tileX)];
}
