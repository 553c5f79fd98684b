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
    for (int unitIndex = 0; unitIndex < mGame->GetUnitCount(); ++unitIndex)
    {
        const Unit* enemy = mGame->GetUnitByIndex(unitIndex);
        if (enemy->GetTeam() == unit->GetTeam() || enemy->IsInTransport())
            continue;
        if (!IsThreat(enemy, unit) || mGame->IsInFogOfWar(enemy->GetTileX(), enemy->GetTileY(), unit->GetTeam()))
            continue;
        for (const int index : GetReach(enemy))
            mDanger[static_cast<size_t>(index)] = DANGER_ENEMY_IN_RANGE;
    }
}

const std::vector<int>& DangerMap::GetReach(const Unit* enemy)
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
    if (tileX < 0 || tileX >= map->GetTileCountX() || tileY < 0 || tileY >= map->GetTileCountY())
        return DANGER_NONE;
    return mDanger[static_cast<size_t>(tileY * map->GetTileCountX() + tileX)];
}
