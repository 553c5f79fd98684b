#include "ai/danger_map.h"

#include "game/game.h"
#include "game/map.h"
#include "game/tile_list.h"
#include "game/unit.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <algorithm>
#include <iterator>

void DangerMap::Allocate()
{
    const Map* map = mGame->GetMap();
    mDanger.assign(static_cast<size_t>(map->GetTileCountX() * map->GetTileCountY()), -1);
    mEnemiesByRow.assign(static_cast<size_t>(map->GetTileCountY()), std::vector<Enemy>());
    mEnemiesTurn = -1;
}

void DangerMap::MarkDangerousTiles(const Unit* unit)
{
    ASSERT(!mDanger.empty());
    std::fill(mDanger.begin(), mDanger.end(), -1);
    mUngatheredFor = unit;
}

void DangerMap::GatherThreats() const
{
    const Unit* unit = mUngatheredFor;
    mUngatheredFor = nullptr;
    mHandledTeam = unit->GetTeam();
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        mThreats.gun1[type] = Unit::GetDamage(static_cast<UnitType>(type), unit->GetUnitType(), Unit::GUN_1, 1);
        mThreats.gun2[type] = Unit::GetDamage(static_cast<UnitType>(type), unit->GetUnitType(), Unit::GUN_2, 1);
        mThreats.mayThreaten[type] = mThreats.gun1[type] != 0 || mThreats.gun2[type] != 0;
    }
    if (mEnemiesTurn != mGame->GetCurrentTurnNumber() || mEnemiesCurrentTeam != mGame->GetCurrentTeam() ||
        mEnemiesOf != mHandledTeam)
        GatherEnemies(mHandledTeam);
    mLargestReachBound = 0;
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        if (mThreats.mayThreaten[type])
            mLargestReachBound = Max(mLargestReachBound, mLargestReachBoundOfType[type]);
    }
}

void DangerMap::GatherEnemies(Team team) const
{
    mEnemiesOf = team;
    mEnemiesTurn = mGame->GetCurrentTurnNumber();
    mEnemiesCurrentTeam = mGame->GetCurrentTeam();
    for (std::vector<Enemy>& row : mEnemiesByRow)
        row.clear();
    std::fill(std::begin(mLargestReachBoundOfType), std::end(mLargestReachBoundOfType), 0);
    for (int unitIndex = 0; unitIndex < mGame->GetUnitCount(); ++unitIndex)
    {
        const Unit* enemy = mGame->GetUnitByIndex(unitIndex);
        if (enemy->GetTeam() == team || enemy->IsInTransport())
            continue;
        const int reachBound = GetReachBound(enemy);
        // A unit stands on the map.
        mEnemiesByRow[static_cast<size_t>(enemy->GetTileY())].push_back(
            Enemy{enemy->GetUnitId(), enemy->GetUnitType(), enemy->GetTileX(), reachBound});
        int& largest = mLargestReachBoundOfType[enemy->GetUnitType()];
        largest = Max(largest, reachBound);
    }
    // Each row by column, so that a tile looks only at the columns near it.
    for (std::vector<Enemy>& row : mEnemiesByRow)
        std::sort(row.begin(), row.end(), [](const Enemy& a, const Enemy& b) { return a.tileX < b.tileX; });
}

bool DangerMap::IsThreat(const Unit* enemy) const
{
    // Its damage is the table's times its multiplier; gun 1 fires only
    // while it has ammunition.
    const int multiplier = enemy->GetDamageMultiplier();
    if (!enemy->IsOutOfAmmo() && mThreats.gun1[enemy->GetUnitType()] * multiplier != 0)
        return true;
    return mThreats.gun2[enemy->GetUnitType()] * multiplier != 0;
}

int DangerMap::GetReachBound(const Unit* enemy)
{
    // A machine gun's cone widens as it goes down the board; the others
    // move at least a tile per point of movement, then fire.
    if (enemy->GetUnitType() == UNIT_TYPE_MACHINE_GUN)
        return 2 * enemy->GetMaxAttackRange() + 2;
    return Max(0, enemy->GetMovementRange()) + enemy->GetMaxAttackRange() + 1;
}

const DangerMap::Reach& DangerMap::GetReach(const Unit* enemy) const
{
    Reach& reach = mReaches[enemy->GetUnitId()];
    if (!reach.tiles.empty() && reach.unitType == enemy->GetUnitType() && reach.tileX == enemy->GetTileX() &&
        reach.tileY == enemy->GetTileY() && reach.movementRange == enemy->GetMovementRange())
        return reach;

    reach.unitType = enemy->GetUnitType();
    reach.tileX = enemy->GetTileX();
    reach.tileY = enemy->GetTileY();
    reach.movementRange = enemy->GetMovementRange();
    reach.tiles.assign(mDanger.size(), false);
    TileList tiles;
    mGame->GetListOfTilesThatUnitCanPotentiallyAttack(enemy, tiles, true);
    const int tileCountX = mGame->GetMap()->GetTileCountX();
    for (const Tile& tile : tiles)
    {
        const int index = tile.y * tileCountX + tile.x;
        ASSERT(index >= 0 && index < mGame->GetMap()->GetTileCountX() * mGame->GetMap()->GetTileCountY());
        reach.tiles[static_cast<size_t>(index)] = true;
    }
    return reach;
}

DangerMap::Danger DangerMap::GetDanger(int tileX, int tileY) const
{
    ASSERT(!mDanger.empty());
    const Map* map = mGame->GetMap();
    if (!map->IsOnMap(tileX, tileY))
        return DANGER_NONE;
    signed char& danger = mDanger[static_cast<size_t>(tileY * map->GetTileCountX() + tileX)];
    if (danger < 0)
    {
        if (mUngatheredFor)
            GatherThreats();
        danger = static_cast<signed char>(FindDanger(tileX, tileY));
    }
    return static_cast<Danger>(danger);
}

DangerMap::Danger DangerMap::FindDanger(int tileX, int tileY) const
{
    // Whether some threat could fire at the tile: only enemies in rows
    // within the largest bound of it, and within their own bound, can; of
    // them only those that could hurt the unit and that its team can see.
    const Map* map = mGame->GetMap();
    const size_t tile = static_cast<size_t>(tileY * map->GetTileCountX() + tileX);
    const int firstRow = Max(0, tileY - mLargestReachBound);
    const int lastRow = Min(map->GetTileCountY() - 1, tileY + mLargestReachBound);
    for (int row = firstRow; row <= lastRow; ++row)
    {
        // Hex distance is at least the column distance less half the row
        // distance (rounded up).
        const int columnReach = mLargestReachBound + (Abs(row - tileY) + 1) / 2;
        const std::vector<Enemy>& enemies = mEnemiesByRow[static_cast<size_t>(row)];
        auto candidate = std::lower_bound(enemies.begin(), enemies.end(), tileX - columnReach,
                                          [](const Enemy& a, int column) { return a.tileX < column; });
        for (; candidate != enemies.end() && candidate->tileX <= tileX + columnReach; ++candidate)
        {
            // A type whose guns do the unit no harm is no threat, whatever
            // its ammunition and multiplier.
            if (!mThreats.mayThreaten[candidate->unitType] || Abs(row - tileY) > candidate->reachBound ||
                map->GetDistance(candidate->tileX, row, tileX, tileY) > candidate->reachBound)
                continue;
            // An enemy gone since it was gathered fires at nothing any more.
            const Unit* enemy = mGame->GetUnit(candidate->unitId);
            if (!enemy || !IsThreat(enemy) || mGame->IsInFogOfWar(candidate->tileX, row, mHandledTeam))
                continue;
            if (GetReach(enemy).tiles[tile])
                return DANGER_ENEMY_IN_RANGE;
        }
    }
    return DANGER_NONE;
}
