#include "ai/move_chooser.h"

#include "ai/danger_map.h"
#include "game/game.h"
#include "game/map.h"
#include "game/path.h"
#include "game/team.h"
#include "game/unit.h"
#include "utils/assert.h"

namespace
{
    // What a destination with nothing to head for counts as, far beyond any
    // distance on a board.
    const int NOTHING_FOUND_DISTANCE = 999999;
}

MoveChooser::MoveChooser(const Game* game, const DangerMap* dangerMap)
    : mGame(game), mDangerMap(dangerMap), mProximity(game), mIgnoreDanger(false)
{
}

int MoveChooser::ChooseBestMove(const Unit* unit, const std::vector<AiMove>& moves, const Path* rallyPath) const
{
    int best = 0;
    for (int index = 1; index < static_cast<int>(moves.size()); ++index)
    {
        if (IsMoveBetter(unit, moves[static_cast<size_t>(index)], moves[static_cast<size_t>(best)], rallyPath))
            best = index;
    }
    return best;
}

bool MoveChooser::IsMoveBetter(const Unit* unit, const AiMove& a, const AiMove& b, const Path* rallyPath) const
{
    int aX = 0;
    int aY = 0;
    int bX = 0;
    int bY = 0;
    a.GetDest(unit, aX, aY);
    b.GetDest(unit, bX, bY);

    if (IsCloggingBuildingThatCanBeCaptured(unit, aX, aY))
        return false;
    if (IsCloggingBuildingThatCanBeCaptured(unit, bX, bY))
        return true;

    if (IsCloggingOwnFactory(unit, aX, aY))
        return false;
    if (IsCloggingOwnFactory(unit, bX, bY))
        return true;

    // An infantry that can reach its goal this turn goes there, whatever
    // it could fight instead.
    if (rallyPath && unit->GetUnitType() == UNIT_TYPE_INFANTRY)
    {
        const bool aAtEnd = aX == rallyPath->GetEndX() && aY == rallyPath->GetEndZ();
        const bool bAtEnd = bX == rallyPath->GetEndX() && bY == rallyPath->GetEndZ();
        if (aAtEnd && !bAtEnd)
            return true;
        if (bAtEnd && !aAtEnd)
            return false;
    }

    if (IsBattleResultBetter(unit, a, b))
        return true;
    if (IsBattleResultBetter(unit, b, a))
        return false;

    if (!mIgnoreDanger)
    {
        const DangerMap::Danger aDanger = mDangerMap->GetDanger(aX, aY);
        const DangerMap::Danger bDanger = mDangerMap->GetDanger(bX, bY);
        if (aDanger != bDanger)
            return aDanger < bDanger;
    }

    const Map* map = mGame->GetMap();
    if (rallyPath)
    {
        const int aIndex = GetIndexOnPath(*rallyPath, aX, aY);
        const int bIndex = GetIndexOnPath(*rallyPath, bX, bY);
        if (aIndex > 0 && aIndex > bIndex)
            return true;
        if (bIndex > 0 && bIndex > aIndex)
            return false;
        const int aDistance = map->GetDistance(aX, aY, rallyPath->GetEndX(), rallyPath->GetEndZ());
        const int bDistance = map->GetDistance(bX, bY, rallyPath->GetEndX(), rallyPath->GetEndZ());
        if (aDistance != bDistance)
            return aDistance < bDistance;
    }

    if (unit->IsTransport())
    {
        int aDistance = NOTHING_FOUND_DISTANCE;
        int bDistance = NOTHING_FOUND_DISTANCE;
        if (unit->GetTransportUnitsCount() > 0)
        {
            mProximity.FindDistanceToNearestCapturableBuilding(unit->GetTeam(), aX, aY, aDistance);
            mProximity.FindDistanceToNearestCapturableBuilding(unit->GetTeam(), bX, bY, bDistance);
        }
        else
        {
            mProximity.FindDistanceToNearestCargo(unit, aX, aY, aDistance);
            mProximity.FindDistanceToNearestCargo(unit, bX, bY, bDistance);
        }
        if (aDistance != bDistance)
            return aDistance < bDistance;
    }

    if (unit->GetTransportUnitsCount() == 0)
    {
        const Team enemyTeam = GetOppositeTeam(unit->GetTeam());
        const uint32_t aEnemies = mProximity.GetSummedDistanceToUnits(unit, aX, aY, enemyTeam);
        const uint32_t bEnemies = mProximity.GetSummedDistanceToUnits(unit, bX, bY, enemyTeam);
        if (aEnemies != bEnemies)
            return aEnemies < bEnemies;
        const uint32_t aFriends = mProximity.GetSummedDistanceToUnits(unit, aX, aY, unit->GetTeam());
        const uint32_t bFriends = mProximity.GetSummedDistanceToUnits(unit, bX, bY, unit->GetTeam());
        if (aFriends != bFriends)
            return aFriends < bFriends;
    }

    const int aDefense = unit->GetTerrainDefenseModifier(map->GetTerrainType(aX, aY));
    const int bDefense = unit->GetTerrainDefenseModifier(map->GetTerrainType(bX, bY));
    if (aDefense != bDefense)
        return aDefense > bDefense;

    return GetTravelDistance(unit, a) < GetTravelDistance(unit, b);
}

bool MoveChooser::StopsCapture(const BattleResultAnalysis& analysis, Team enemyTeam) const
{
    return Unit::CanCapture(analysis.GetDefenderUnitType(), analysis.GetDefenderTerrainType()) &&
           analysis.GetDefenderTerrainOwner() != enemyTeam;
}

bool MoveChooser::IsBattleResultBetter(const Unit* unit, const AiMove& a, const AiMove& b) const
{
    if (!a.hasAttack && !b.hasAttack)
        return false;
    const Team ownTeam = unit->GetTeam();
    const Team enemyTeam = GetOppositeTeam(ownTeam);
    // Stopping a capture is worth a loss; otherwise a battle must at least
    // break even to beat staying out of it.
    if (!b.hasAttack)
    {
        const BattleResultAnalysis aAnalysis = GetBattleResultAnalysis(unit, a);
        return StopsCapture(aAnalysis, enemyTeam) || aAnalysis.GetMoneyDamageDiff() >= 0;
    }
    if (!a.hasAttack)
    {
        const BattleResultAnalysis bAnalysis = GetBattleResultAnalysis(unit, b);
        return !(StopsCapture(bAnalysis, enemyTeam) || bAnalysis.GetMoneyDamageDiff() >= 0);
    }

    const BattleResultAnalysis aAnalysis = GetBattleResultAnalysis(unit, a);
    const BattleResultAnalysis bAnalysis = GetBattleResultAnalysis(unit, b);
    const bool aStops = StopsCapture(aAnalysis, enemyTeam);
    const bool bStops = StopsCapture(bAnalysis, enemyTeam);
    if (aStops != bStops)
        return aStops;
    const int aImportance = GetCaptureImportance(aAnalysis.GetDefenderTerrainType(),
                                                 aAnalysis.GetDefenderTerrainOwner() == ownTeam);
    const int bImportance = GetCaptureImportance(bAnalysis.GetDefenderTerrainType(),
                                                 bAnalysis.GetDefenderTerrainOwner() == ownTeam);
    if (aImportance != bImportance)
        return aImportance > bImportance;
    return aAnalysis.GetMoneyDamageDiff() > 0 && aAnalysis.GetMoneyDamageDiff() > bAnalysis.GetMoneyDamageDiff();
}

BattleResultAnalysis MoveChooser::GetBattleResultAnalysis(const Unit* unit, const AiMove& move) const
{
    ASSERT(move.hasAttack);
    // The copy fights from where the move would leave it.
    Unit attacker(*unit);
    if (move.hasMove)
    {
        attacker.SetTileX(move.move.GetDestTileX());
        attacker.SetTileY(move.move.GetDestTileY());
    }
    const Unit* defender = mGame->GetUnit(move.attack.GetDefenderUnitId());
    ASSERT(defender);
    const GameEvent::BattleResult result = mGame->DetermineBattleResult(&attacker, defender, true);
    const Map* map = mGame->GetMap();
    const int defenderX = defender->GetTileX();
    const int defenderY = defender->GetTileY();
    return BattleResultAnalysis(result, unit->GetUnitType(), defender->GetUnitType(),
                                map->GetTerrainType(defenderX, defenderY), map->GetOwner(defenderX, defenderY));
}

bool MoveChooser::IsCloggingBuildingThatCanBeCaptured(const Unit* unit, int tileX, int tileY) const
{
    const Map* map = mGame->GetMap();
    const TerrainType terrain = map->GetTerrainType(tileX, tileY);
    if (!Map::CanBeOwned(terrain) || map->GetOwner(tileX, tileY) == unit->GetTeam() || unit->CanCapture(terrain))
        return false;
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* other = mGame->GetUnitByIndex(index);
        if (other == unit || other->GetTeam() != unit->GetTeam() || other->IsInTransport() ||
            !other->CanCapture(terrain))
            continue;
        if (map->GetDistance(other->GetTileX(), other->GetTileY(), tileX, tileY) <= other->GetMovementRange())
            return true;
    }
    return false;
}

bool MoveChooser::IsCloggingOwnFactory(const Unit* unit, int tileX, int tileY) const
{
    const Map* map = mGame->GetMap();
    const TerrainType terrain = map->GetTerrainType(tileX, tileY);
    const bool production = terrain == TERRAIN_TYPE_FACTORY || terrain == TERRAIN_TYPE_AIRPORT ||
                            terrain == TERRAIN_TYPE_SEAPORT;
    if (!production || map->GetOwner(tileX, tileY) != unit->GetTeam())
        return false;
    // A unit that came for its repair is welcome there.
    if (Unit::CanBeRepairedAt(unit->GetUnitType(), terrain) &&
        unit->GetHealth() * 100 / Unit::GetMaxHealth() <= 99)
        return false;
    return !unit->IsOutOfAmmo();
}

int MoveChooser::GetIndexOnPath(const Path& path, int tileX, int tileY)
{
    for (int index = 0; index < path.GetPathLength(); ++index)
    {
        if (path.GetX(index) == tileX && path.GetZ(index) == tileY)
            return index;
    }
    return -1;
}

int MoveChooser::GetTravelDistance(const Unit* unit, const AiMove& move) const
{
    if (!move.hasMove)
        return 0;
    return mGame->GetMap()->GetDistance(unit->GetTileX(), unit->GetTileY(), move.move.GetDestTileX(),
                                        move.move.GetDestTileY());
}

int MoveChooser::GetCaptureImportance(TerrainType terrainType, bool ownedByOwnTeam)
{
    switch (terrainType)
    {
    case TERRAIN_TYPE_CITY: return ownedByOwnTeam ? 2 : 1;
    case TERRAIN_TYPE_FACTORY:
    case TERRAIN_TYPE_AIRPORT:
    case TERRAIN_TYPE_SEAPORT: return ownedByOwnTeam ? 4 : 3;
    case TERRAIN_TYPE_CAPITAL_CITY: return ownedByOwnTeam ? 5 : 0;
    default: return 0;
    }
}
