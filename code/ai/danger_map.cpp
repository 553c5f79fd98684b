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
    // The tables' damage of each enemy type's guns to the handled unit's
    // type, looked up once for all the enemies of its handling.
    struct ThreatTable
    {
        explicit ThreatTable(UnitType unitType)
        {
            for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
            {
                gun1[type] = Unit::GetDamage(static_cast<UnitType>(type), unitType, Unit::GUN_1, 1);
                gun2[type] = Unit::GetDamage(static_cast<UnitType>(type), unitType, Unit::GUN_2, 1);
            }
        }

        // Whether either gun of the enemy would damage the unit (gun 1 only
        // while it has ammunition): its damage is the table's times its
        // multiplier.
        bool IsThreat(const Unit* enemy) const
        {
            const int multiplier = enemy->GetDamageMultiplier();
            if (!enemy->IsOutOfAmmo() && gun1[enemy->GetUnitType()] * multiplier != 0)
                return true;
            return gun2[enemy->GetUnitType()] * multiplier != 0;
        }

        int gun1[UNIT_TYPE_COUNT];
        int gun2[UNIT_TYPE_COUNT];
    };
}

void DangerMap::Allocate()
{
    const Map* map = mGame->GetMap();
    mDanger.assign(static_cast<size_t>(map->GetTileCountX() * map->GetTileCountY()), -1);
    mThreatsByRow.assign(static_cast<size_t>(map->GetTileCountY()), std::vector<Threat>());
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
    for (std::vector<Threat>& row : mThreatsByRow)
        row.clear();
    mLargestReachBound = 0;
    const ThreatTable threats(unit->GetUnitType());
    for (int unitIndex = 0; unitIndex < mGame->GetUnitCount(); ++unitIndex)
    {
        const Unit* enemy = mGame->GetUnitByIndex(unitIndex);
        if (enemy->GetTeam() == unit->GetTeam() || enemy->IsInTransport())
            continue;
        if (!threats.IsThreat(enemy) || mGame->IsInFogOfWar(enemy->GetTileX(), enemy->GetTileY(), unit->GetTeam()))
            continue;
        const int reachBound = GetReachBound(enemy);
        // A unit stands on the map.
        mThreatsByRow[static_cast<size_t>(enemy->GetTileY())].push_back(
            Threat{enemy->GetUnitId(), enemy->GetTileX(), reachBound});
        mLargestReachBound = Max(mLargestReachBound, reachBound);
    }
    // Each row by column, so that a tile looks only at the columns near it.
    for (std::vector<Threat>& row : mThreatsByRow)
        std::sort(row.begin(), row.end(), [](const Threat& a, const Threat& b) { return a.tileX < b.tileX; });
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
    // Whether some threat could fire at the tile: only those in rows within
    // the largest bound of it, and within their own bound, can.
    const Map* map = mGame->GetMap();
    const size_t tile = static_cast<size_t>(tileY * map->GetTileCountX() + tileX);
    const int firstRow = Max(0, tileY - mLargestReachBound);
    const int lastRow = Min(map->GetTileCountY() - 1, tileY + mLargestReachBound);
    for (int row = firstRow; row <= lastRow; ++row)
    {
        // Hex distance is at least the column distance less half the row
        // distance (rounded up).
        const int columnReach = mLargestReachBound + (Abs(row - tileY) + 1) / 2;
        const std::vector<Threat>& threats = mThreatsByRow[static_cast<size_t>(row)];
        auto threat = std::lower_bound(threats.begin(), threats.end(), tileX - columnReach,
                                       [](const Threat& a, int column) { return a.tileX < column; });
        for (; threat != threats.end() && threat->tileX <= tileX + columnReach; ++threat)
        {
            if (Abs(row - tileY) > threat->reachBound ||
                map->GetDistance(threat->tileX, row, tileX, tileY) > threat->reachBound)
                continue;
            // An enemy gone since the marking fires at nothing any more.
            const Unit* enemy = mGame->GetUnit(threat->unitId);
            if (enemy && GetReach(enemy).tiles[tile])
                return DANGER_ENEMY_IN_RANGE;
        }
    }
    return DANGER_NONE;
}
