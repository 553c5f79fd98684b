/*
 * Ranks one unit's candidate moves by comparing them pairwise: ChooseBestMove walks the list
 * keeping the best index so far, and IsMoveBetter runs an ordered cascade of tests on the two
 * destinations and their battles until one tells them apart. A Memo built per ranking caches the
 * blocking checks and transport distance per destination tile, and the battle prediction per
 * defender and tile, so the best-so-far move's figures are worked out only once. The per-team
 * distance sums are members shared between rankings and refilled once per Memo. Danger comes from
 * the DangerMap, which must already be allocated whenever danger is not ignored.
 */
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

// Each team gets its own distance sums, indexed by its Team value, so the enemy pull and the
// friendly pull do not overwrite each other within one ranking.
MoveChooser::MoveChooser(const Game* game, const DangerMap* dangerMap)
    : mGame(game), mDangerMap(dangerMap), mProximity(game),
      mDistanceSums{UnitDistanceSums(game), UnitDistanceSums(game)}, mIgnoreDanger(false)
{
}

// Keys a destination by its row-major tile index: tile (3, 2) on a board 10 wide is key 23.
// operator[] creates an unworked entry, with flags -1 or false, on first use.
MoveChooser::Memo::Destination& MoveChooser::Memo::At(const Map& map, int tileX, int tileY)
{
    return destinations[tileY * map.GetTileCountX() + tileX];
}

// One memo serves the whole ranking. A candidate replaces the best only when strictly better, so
// ties keep the earlier move, and a single move returns 0 without any comparison.
int MoveChooser::ChooseBestMove(const Unit* unit, const std::vector<AiMove>& moves, const Path* rallyPath) const
{
    Memo memo;
    int best = 0;
    for (int index = 1; index < static_cast<int>(moves.size()); ++index)
    {
        if (IsMoveBetter(unit, moves[static_cast<size_t>(index)], moves[static_cast<size_t>(best)], rallyPath, memo))
            best = index;
    }
    return best;
}

bool MoveChooser::IsMoveBetter(const Unit* unit, const AiMove& a, const AiMove& b, const Path* rallyPath) const
{
    Memo memo;
    return IsMoveBetter(unit, a, b, rallyPath, memo);
}

// Each criterion first asks whether a loses, then whether b loses. So a blocking destination for a
// returns false even when b blocks too, and only when both pass does the next criterion run.
bool MoveChooser::IsMoveBetter(const Unit* unit, const AiMove& a, const AiMove& b, const Path* rallyPath,
                               Memo& memo) const
{
    int aX = 0;
    int aY = 0;
    int bX = 0;
    int bY = 0;
    a.GetDest(unit, aX, aY);
    b.GetDest(unit, bX, bY);

    if (IsCloggingBuildingThatCanBeCaptured(unit, aX, aY, memo))
        return false;
    if (IsCloggingBuildingThatCanBeCaptured(unit, bX, bY, memo))
        return true;

    if (IsCrowdingBuildingHolder(unit, aX, aY, memo))
        return false;
    if (IsCrowdingBuildingHolder(unit, bX, bY, memo))
        return true;

    if (IsCloggingOwnFactory(unit, aX, aY))
        return false;
    if (IsCloggingOwnFactory(unit, bX, bY))
        return true;

    // An infantry that can reach its goal this turn goes there, whatever
    // it could fight instead.
    if (rallyPath && unit->GetUnitType() == UNIT_TYPE_INFANTRY)
    {
        // The path's Z coordinate is compared with the tile row, so on the board it plays the part
        // of Y.
        const bool aAtEnd = aX == rallyPath->GetEndX() && aY == rallyPath->GetEndZ();
        const bool bAtEnd = bX == rallyPath->GetEndX() && bY == rallyPath->GetEndZ();
        if (aAtEnd && !bAtEnd)
            return true;
        if (bAtEnd && !aAtEnd)
            return false;
    }

    // Both directions are asked, because a false answer does not mean the reverse holds; when
    // neither battle wins, danger decides.
    if (IsBattleResultBetter(unit, a, b, memo))
        return true;
    if (IsBattleResultBetter(unit, b, a, memo))
        return false;

    // DANGER_NONE is 0 and DANGER_ENEMY_IN_RANGE is 1, so the smaller value is the safer tile.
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
        // The tile farther along the path wins, so index 4 beats 2. A tile off the path (-1) or at
        // its start (0) cannot win here, so such moves fall through to the distance to the path's
        // end.
        if (aIndex > 0 && aIndex > bIndex)
            return true;
        if (bIndex > 0 && bIndex > aIndex)
            return false;
        const int aDistance = map->GetDistance(aX, aY, rallyPath->GetEndX(), rallyPath->GetEndZ());
        const int bDistance = map->GetDistance(bX, bY, rallyPath->GetEndX(), rallyPath->GetEndZ());
        if (aDistance != bDistance)
            return aDistance < bDistance;
    }

    // Transports rank by distance to what they should fetch or deliver; when neither search
    // changes the sentinel, both distances are equal and the next criterion decides.
    if (unit->IsTransport())
    {
        const int aDistance = GetTransportDistance(unit, aX, aY, memo);
        const int bDistance = GetTransportDistance(unit, bX, bY, memo);
        if (aDistance != bDistance)
            return aDistance < bDistance;
    }

    // Only units carrying nothing feel the pull of other units: nearer the enemy first, then, on a
    // tie, nearer friends.
    if (unit->GetTransportUnitsCount() == 0)
    {
        const Team enemyTeam = GetOppositeTeam(unit->GetTeam());
        const uint32_t aEnemies = GetSummedDistanceToUnits(unit, aX, aY, enemyTeam, memo);
        const uint32_t bEnemies = GetSummedDistanceToUnits(unit, bX, bY, enemyTeam, memo);
        if (aEnemies != bEnemies)
            return aEnemies < bEnemies;
        const uint32_t aFriends = GetSummedDistanceToUnits(unit, aX, aY, unit->GetTeam(), memo);
        const uint32_t bFriends = GetSummedDistanceToUnits(unit, bX, bY, unit->GetTeam(), memo);
        if (aFriends != bFriends)
            return aFriends < bFriends;
    }

    // A higher terrain defense modifier is preferred. Last, the shorter trip wins, so with all
    // else equal the unit moves least.
    const int aDefense = unit->GetTerrainDefenseModifier(map->GetTerrainType(aX, aY));
    const int bDefense = unit->GetTerrainDefenseModifier(map->GetTerrainType(bX, bY));
    if (aDefense != bDefense)
        return aDefense > bDefense;

    return GetTravelDistance(unit, a) < GetTravelDistance(unit, b);
}

// Distance starts at NOTHING_FOUND_DISTANCE, so a tile where the search leaves it untouched ranks
// behind any found target. The result is cached per destination.
int MoveChooser::GetTransportDistance(const Unit* unit, int tileX, int tileY, Memo& memo) const
{
    Memo::Destination& destination = memo.At(*mGame->GetMap(), tileX, tileY);
    if (!destination.hasTransportDistance)
    {
        int distance = NOTHING_FOUND_DISTANCE;
        if (unit->GetTransportUnitsCount() > 0)
            mProximity.FindDistanceToNearestCapturableBuilding(unit->GetTeam(), tileX, tileY, distance);
        else
            mProximity.FindDistanceToNearestCargo(unit, tileX, tileY, distance);
        destination.transportDistance = distance;
        destination.hasTransportDistance = true;
    }
    return destination.transportDistance;
}

// The team's unit tiles are collected and handed to the shared sums once per memo, that is once
// per ranking; later calls only read the tile's sum. A fresh memo refills them, so sums from
// another unit's ranking are not reused.
uint32_t MoveChooser::GetSummedDistanceToUnits(const Unit* unit, int tileX, int tileY, Team team, Memo& memo) const
{
    if (!memo.hasUnitTiles[team])
    {
        TileList unitTiles;
        mProximity.CollectUnitTiles(unit, team, unitTiles);
        mDistanceSums[team].SetUnitTiles(unitTiles);
        memo.hasUnitTiles[team] = true;
    }
    return mDistanceSums[team].Get(tileX, tileY);
}

// The defender could capture the terrain it stands on, and the enemy team does not own that
// terrain yet, so hitting it may interrupt a capture.
bool MoveChooser::StopsCapture(const BattleResultAnalysis& analysis, Team enemyTeam) const
{
    return Unit::CanCapture(analysis.GetDefenderUnitType(), analysis.GetDefenderTerrainType()) &&
           analysis.GetDefenderTerrainOwner() != enemyTeam;
}

bool MoveChooser::IsBattleResultBetter(const Unit* unit, const AiMove& a, const AiMove& b) const
{
    Memo memo;
    return IsBattleResultBetter(unit, a, b, memo);
}

bool MoveChooser::IsBattleResultBetter(const Unit* unit, const AiMove& a, const AiMove& b, Memo& memo) const
{
    if (!a.hasAttack && !b.hasAttack)
        return false;
    const Team ownTeam = unit->GetTeam();
    const Team enemyTeam = GetOppositeTeam(ownTeam);
    // Stopping a capture is worth a loss; otherwise a battle must at least
    // break even to beat staying out of it.
    if (!b.hasAttack)
    {
        const BattleResultAnalysis& aAnalysis = GetBattleResultAnalysis(unit, a, memo);
        return StopsCapture(aAnalysis, enemyTeam) || aAnalysis.GetMoneyDamageDiff() >= 0;
    }
    if (!a.hasAttack)
    {
        const BattleResultAnalysis& bAnalysis = GetBattleResultAnalysis(unit, b, memo);
        // Staying out beats b's battle exactly when b fails the same test that a single attacking
        // a must pass.
        return !(StopsCapture(bAnalysis, enemyTeam) || bAnalysis.GetMoneyDamageDiff() >= 0);
    }

    const BattleResultAnalysis& aAnalysis = GetBattleResultAnalysis(unit, a, memo);
    const BattleResultAnalysis& bAnalysis = GetBattleResultAnalysis(unit, b, memo);
    // With both attacking, stopping a capture counts first, then the importance of the defender's
    // building, then a strictly larger positive money damage difference: +300 beats +100, but -50
    // never beats -200.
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

const BattleResultAnalysis& MoveChooser::GetBattleResultAnalysis(const Unit* unit, const AiMove& move,
                                                                  Memo& memo) const
{
    ASSERT(move.hasAttack);
    // The battle depends only on where the unit fires from and at whom.
    int destX = 0;
    int destY = 0;
    move.GetDest(unit, destX, destY);
    // The defender id fills the high 32 bits and the destination's row-major index the low 32.
    // Defender 7 at index 23 gives (7 << 32) | 23, so the same defender hit from the same tile
    // reuses one analysis.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(move.attack.GetDefenderUnitId())) << 32) |
                         static_cast<uint32_t>(destY * mGame->GetMap()->GetTileCountX() + destX);
    auto battle = memo.battles.find(key);
    if (battle == memo.battles.end())
        battle = memo.battles.emplace(key, GetBattleResultAnalysis(unit, move)).first;
    return battle->second;
}

BattleResultAnalysis MoveChooser::GetBattleResultAnalysis(const Unit* unit, const AiMove& move) const
{
    ASSERT(move.hasAttack);
    // The copy fights from where the move would leave it.
    Unit attacker(*unit);
    // Without a move, the copy keeps the unit's own tile; only the copy is moved, never the real
    // unit.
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
    // Terrain and owner are read at the defender's tile; StopsCapture and GetCaptureImportance
    // rank by them later.
    const int defenderY = defender->GetTileY();
    return BattleResultAnalysis(result, unit->GetUnitType(), defender->GetUnitType(),
                                map->GetTerrainType(defenderX, defenderY), map->GetOwner(defenderX, defenderY));
}

bool MoveChooser::IsCloggingBuildingThatCanBeCaptured(const Unit* unit, int tileX, int tileY, Memo& memo) const
{
    Memo::Destination& destination = memo.At(*mGame->GetMap(), tileX, tileY);
    // Caches -1 unknown, 0 or 1 per destination, so each tile is tested at most once per ranking.
    if (destination.cloggingCapture < 0)
        destination.cloggingCapture = IsCloggingBuildingThatCanBeCaptured(unit, tileX, tileY) ? 1 : 0;
    return destination.cloggingCapture == 1;
}

bool MoveChooser::IsCloggingBuildingThatCanBeCaptured(const Unit* unit, int tileX, int tileY) const
{
    const Map* map = mGame->GetMap();
    const TerrainType terrain = map->GetTerrainType(tileX, tileY);
    // The answer is false when the tile is not ownable, is already the team's, or the unit could
    // capture it itself. Otherwise any own capturer outside a transport counts if its movement
    // range covers the distance, e.g. range 3 at distance 3.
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

bool MoveChooser::IsCrowdingBuildingHolder(const Unit* unit, int tileX, int tileY, Memo& memo) const
{
    Memo::Destination& destination = memo.At(*mGame->GetMap(), tileX, tileY);
    if (destination.crowdingHolder < 0)
        destination.crowdingHolder = IsCrowdingBuildingHolder(unit, tileX, tileY) ? 1 : 0;
    return destination.crowdingHolder == 1;
}

// An enemy left on a building, its capital above all, keeps it until it is
// shot down. Units that cannot hit it are still drawn to it as to any enemy
// and fill every tile around it, so that those who can hit it never get
// next to it: a lone bomber on its capital outlived a whole army so.
bool MoveChooser::IsCrowdingBuildingHolder(const Unit* unit, int tileX, int tileY) const
{
    // Checks each neighbouring tile. An enemy there counts only if the unit's team can see it and
    // it stands on an ownable tile the team does not own.
    const Map* map = mGame->GetMap();
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    {
        int holderX = 0;
        int holderY = 0;
        Map::GetNextTile(tileX, tileY, static_cast<Direction>(direction), holderX, holderY);
        const Unit* holder = mGame->GetUnit(map->GetUnitId(holderX, holderY));
        if (!holder || holder->GetTeam() == unit->GetTeam() ||
            mGame->IsInFogOfWar(holderX, holderY, unit->GetTeam()))
            continue;
        if (!Map::CanBeOwned(map->GetTerrainType(holderX, holderY)) ||
            map->GetOwner(holderX, holderY) == unit->GetTeam())
            continue;
        // The unit crowds only when it cannot hit that holder at all and some other own unit
        // could; if no unit could hit the holder, standing there blocks nobody.
        if (!CanHitFromAnyDistance(unit, holder->GetUnitType()) && CanOwnUnitComeToHit(unit, holder))
            return true;
    }
    return false;
}

bool MoveChooser::CanHitFromAnyDistance(const Unit* unit, UnitType targetType)
{
    // Tries each range from 1 up to the unit's maximum attack range; a maximum below 1 gives
    // false.
    for (int distance = 1; distance <= unit->GetMaxAttackRange(); ++distance)
    {
        if (Unit::ChooseGun(unit, targetType, distance, false) != Unit::GUN_NONE)
            return true;
    }
    return false;
}

bool MoveChooser::CanOwnUnitComeToHit(const Unit* unit, const Unit* enemy) const
{
    const Map* map = mGame->GetMap();
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* other = mGame->GetUnitByIndex(index);
        if (other == unit || other->GetTeam() != unit->GetTeam() || other->IsInTransport() ||
            Unit::ChooseGun(other, enemy->GetUnitType(), 1, false) == Unit::GUN_NONE)
            continue;
        // The range is movement plus one: the other unit moves next to the enemy and fires from
        // distance 1, so range 4 reaches an enemy 5 tiles away.
        if (map->GetDistance(other->GetTileX(), other->GetTileY(), enemy->GetTileX(), enemy->GetTileY()) <=
            other->GetMovementRange() + 1)
            return true;
    }
    return false;
}

bool MoveChooser::IsCloggingOwnFactory(const Unit* unit, int tileX, int tileY) const
{
    const Map* map = mGame->GetMap();
    const TerrainType terrain = map->GetTerrainType(tileX, tileY);
    // Only factories, airports and seaports owned by the unit's team can be clogged.
    const bool production = terrain == TERRAIN_TYPE_FACTORY || terrain == TERRAIN_TYPE_AIRPORT ||
                            terrain == TERRAIN_TYPE_SEAPORT;
    if (!production || map->GetOwner(tileX, tileY) != unit->GetTeam())
        return false;
    // A unit that came for its repair is welcome there.
    if (Unit::CanBeRepairedAt(unit->GetUnitType(), terrain) &&
        unit->GetHealth() * 100 / Unit::GetMaxHealth() <= 99)
        return false;
    // Otherwise the unit blocks the building only while it has ammunition; a unit out of
    // ammunition may stand there.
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

// Own city 2, other city 1; own factory, airport or seaport 4, otherwise 3; own capital 5, any
// other capital 0; every other terrain 0.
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
