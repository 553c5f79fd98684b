#include "game/game.h"

#include "game/card.h"
#include "game/deck.h"
#include "game/machine_gun_cone.h"
#include "game/map.h"
#include "game/path.h"
#include "game/path_finder_a_star.h"
#include "game/path_finder_dijkstra.h"
#include "game/tile_list.h"
#include "utils/assert.h"

#include <algorithm>

// The checks answer from the match as it stands and change nothing. The
// handlers ask them again when they apply a command, so every value that a
// command carries is range-checked here before it is used: a command from
// the other computer may hold anything.

namespace
{
    bool IsUnitType(UnitType unitType)
    {
        return unitType >= 0 && unitType < UNIT_TYPE_COUNT;
    }

    // A unit of the current team that stands on the map, or null. Units in a
    // transport are off the map: they act again once unloaded.
    const Unit* FindActiveUnit(const Game& game, UnitId unitId)
    {
        const Unit* unit = game.GetUnit(unitId);
        if (!unit || unit->GetTeam() != game.GetCurrentTeam() || unit->IsInTransport())
            return nullptr;
        return unit;
    }
}

bool Game::CanMoveUnit(UnitId unitId) const
{
    const Unit* unit = FindActiveUnit(*this, unitId);
    return unit && !unit->IsDoneTurn() && !unit->HasMovedThisTurn();
}

bool Game::CanMoveUnit(const GameCommand::MoveUnit& command) const
{
    if (!CanMoveUnit(command.GetUnitId()))
        return false;
    const PathFinderDijkstra finder(GetUnit(command.GetUnitId()), *this, false);
    return finder.CanReach(command.GetDestTileX(), command.GetDestTileY());
}

bool Game::CanUnitAttack(const Unit* unit, int distance, bool counterattack) const
{
    if (unit->IsInTransport() || unit->IsDoneTurn())
        return false;
    if (!counterattack && unit->GetTeam() != mCurrentTeam)
        return false;
    // Moving first leaves time only for a shot at a neighbour.
    return distance < 2 || !unit->HasMovedThisTurn();
}

bool Game::CanUnitAttack(const Unit* attacker, const Unit* target) const
{
    if (attacker->GetTeam() == target->GetTeam() || attacker->IsInTransport() || target->IsInTransport())
        return false;
    if (IsInFogOfWar(target->GetTileX(), target->GetTileY(), attacker->GetTeam()))
        return false;
    const int distance =
        mMap->GetDistance(attacker->GetTileX(), attacker->GetTileY(), target->GetTileX(), target->GetTileY());
    return Unit::ChooseGun(attacker, target->GetUnitType(), distance, false) != Unit::GUN_NONE;
}

bool Game::CanAttackUnit(const Unit* attacker, const Unit* defender, bool counterattack) const
{
    if (!attacker || !defender || attacker->HasAttackedThisTurn())
        return false;
    const int distance =
        mMap->GetDistance(attacker->GetTileX(), attacker->GetTileY(), defender->GetTileX(), defender->GetTileY());
    if (!CanUnitAttack(attacker, distance, counterattack))
        return false;
    if (!counterattack && (attacker->GetTeam() != mCurrentTeam || defender->GetTeam() == mCurrentTeam))
        return false;
    // Only a neighbour fires back.
    if (counterattack && distance != 1)
        return false;
    if (Unit::ChooseGun(attacker, defender->GetUnitType(), distance, counterattack) == Unit::GUN_NONE)
        return false;
    if (attacker->GetUnitType() == UNIT_TYPE_MACHINE_GUN &&
        !MachineGunCone(*attacker).Contains(defender->GetTileX(), defender->GetTileY()))
        return false;
    return CanUnitAttack(attacker, defender);
}

bool Game::CanAttackUnit(const GameCommand::Attack& command, bool) const
{
    return CanAttackUnit(GetUnit(command.GetAttackerUnitId()), GetUnit(command.GetDefenderUnitId()), false);
}

bool Game::CanUnitWait(UnitId unitId) const
{
    return FindActiveUnit(*this, unitId) != nullptr;
}

bool Game::CanUndoMove() const
{
    return mUndoMove.mValid;
}

bool Game::CanUndoMove(UnitId unitId) const
{
    return mUndoMove.mValid && mUndoMove.mUnitId == unitId;
}

UnitId Game::GetUndoMoveUnitId() const
{
    return mUndoMove.mValid ? mUndoMove.mUnitId : INVALID_UNIT_ID;
}

bool Game::CanAffordToBuyUnit(UnitType unitType) const
{
    return IsUnitType(unitType) && Unit::GetCost(unitType) <= GetTeamMoney(mCurrentTeam);
}

bool Game::CanBuyUnit(const GameCommand::BuyUnit& command) const
{
    const int tileX = command.GetTileX();
    const int tileY = command.GetTileY();
    const UnitType unitType = command.GetUnitType();
    if (!mMap->IsOnMap(tileX, tileY) || !IsUnitType(unitType))
        return false;
    // The screens offer only the team's own buildings, but a command from
    // the other computer could name any factory on the board. A buy that
    // could make no unit is no buy at all, so that nobody tries it again
    // and again.
    return Unit::CanBeBuiltAt(unitType, mMap->GetTerrainType(tileX, tileY)) &&
           mMap->GetOwner(tileX, tileY) == mCurrentTeam && CanAffordToBuyUnit(unitType) &&
           mMap->GetUnitId(tileX, tileY) == INVALID_UNIT_ID && HasUnitIdLeft();
}

bool Game::CanMergeUnits(const GameCommand::MergeUnits& command, Path** path) const
{
    if (path)
        *path = nullptr;
    const Unit* mover = FindActiveUnit(*this, command.GetFromUnitId());
    const Unit* target = FindActiveUnit(*this, command.GetToUnitId());
    if (!mover || !target || mover == target || mover->GetUnitType() != target->GetUnitType())
        return false;
    // The merged unit keeps no cargo list of the mover's, and a carrier
    // taken into another would leave its cargo nowhere.
    if (mover->GetTransportUnitsCount() > 0 || target->GetTransportUnitsCount() > 0)
        return false;
    if (mover->GetHealth() == Unit::GetMaxHealth() && target->GetHealth() == Unit::GetMaxHealth())
        return false;
    if (mover->HasMovedThisTurn() || mover->IsDoneTurn())
        return false;

    const int range = mover->GetMovementRange();
    if (mMap->GetDistance(mover->GetTileX(), mover->GetTileY(), target->GetTileX(), target->GetTileY()) > range)
        return false;
    Path found(mover->GetTileX(), mover->GetTileY());
    int cost = 0;
    PathFinderAStar finder;
    if (!finder.FindPath(found, target->GetTileX(), target->GetTileY(), *this, mover, &cost, 0) || cost > range)
        return false;
    if (path)
        *path = new Path(found);
    return true;
}

bool Game::CanLoadUnitForTransport(const GameCommand::LoadUnitForTransport& command, Path** path) const
{
    if (path)
        *path = nullptr;
    const Unit* mover = FindActiveUnit(*this, command.GetFromUnitId());
    const Unit* carrier = FindActiveUnit(*this, command.GetToUnitId());
    if (!mover || !carrier || mover == carrier)
        return false;
    if (mover->HasMovedThisTurn() || mover->IsDoneTurn() || !carrier->CanTransport(mover->GetUnitType()))
        return false;

    const int range = mover->GetMovementRange();
    const int carrierX = carrier->GetTileX();
    const int carrierY = carrier->GetTileY();
    if (mMap->GetDistance(mover->GetTileX(), mover->GetTileY(), carrierX, carrierY) > range)
        return false;
    // The way ends next to the carrier; the step aboard costs no terrain but
    // needs one point of movement left.
    Path found(mover->GetTileX(), mover->GetTileY());
    int cost = 0;
    PathFinderAStar finder;
    if (!finder.FindPath(found, carrierX, carrierY, *this, mover, &cost, 1) || cost >= range)
        return false;
    // A movement range from a damaged save could allow a way that already
    // fills a path, leaving no room for the step aboard.
    if (found.GetPathLength() > Path::MAX_PATH_LENGTH)
        return false;
    if (path)
    {
        *path = new Path(found);
        (*path)->Extend(Map::GetDirection(found.GetEndX(), found.GetEndZ(), carrierX, carrierY));
    }
    return true;
}

bool Game::CanUnloadUnitFromTransport(const GameCommand::UnloadUnitFromTransport& command) const
{
    const Unit* carrier = FindActiveUnit(*this, command.GetFromUnitId());
    if (!carrier || carrier->IsDoneTurn())
        return false;
    const Unit* cargo = GetUnit(carrier->GetTransportUnit(command.GetIndex()));
    if (!cargo)
        return false;

    const Direction direction = command.GetDirection();
    if (direction < 0 || direction >= DIRECTION_COUNT)
        return false;
    int tileX = 0;
    int tileY = 0;
    Map::GetNextTile(carrier->GetTileX(), carrier->GetTileY(), direction, tileX, tileY);
    if (!mMap->IsOnMap(tileX, tileY) || mMap->GetUnitId(tileX, tileY) != INVALID_UNIT_ID ||
        mMap->IsOffLimits(tileX, tileY))
        return false;

    const int cost = cargo->GetMovementCost(mMap->GetTerrainType(tileX, tileY));
    return cost != 0 && cost <= cargo->GetMovementRange();
}

bool Game::CanUnfreezeUnit(UnitId unitId) const
{
    const Unit* unit = FindActiveUnit(*this, unitId);
    return unit && unit->GetTransportUnitsCount() > 0;
}

bool Game::CanPlayCard(const GameCommand::PlayCard& command) const
{
    const Deck* deck = GetPlayer(mCurrentTeam)->GetDeck();
    ASSERT(deck);
    const int index = command.GetIndex();
    int inUseIndex = 0;
    return index >= 0 && index < deck->GetCardCount() &&
           deck->GetCardState(index) == Deck::CARD_STATE_AVAILABLE && !deck->FindInUseCard(inUseIndex);
}

bool Game::IsCardInPlay(Team team) const
{
    const Deck* deck = GetPlayer(team)->GetDeck();
    ASSERT(deck);
    int index = 0;
    return deck->FindInUseCard(index);
}

bool Game::IsCardInPlay(Team team, const std::string& cardName) const
{
    const Deck* deck = GetPlayer(team)->GetDeck();
    ASSERT(deck);
    for (int index = 0; index < deck->GetCardCount(); ++index)
    {
        if (deck->GetCardState(index) == Deck::CARD_STATE_IN_PLAY && deck->GetCard(index)->GetName() == cardName)
            return true;
    }
    return false;
}

void Game::GetListOfTilesThatUnitCanMoveTo(const Unit* unit, TileList& tiles, std::vector<int>* costs) const
{
    tiles.clear();
    if (costs)
        costs->clear();
    if (!unit || !CanMoveUnit(unit->GetUnitId()))
        return;
    const PathFinderDijkstra finder(unit, *this, false);
    finder.GetReachableTiles(tiles, costs);
}

void Game::GetListOfTilesThatUnitCanPotentiallyAttack(const Unit* unit, TileList& tiles, bool ignoreUnits) const
{
    tiles.clear();
    if (unit->GetUnitType() == UNIT_TYPE_MACHINE_GUN)
    {
        GetListOfTilesThatMachineGunCanPotentiallyAttack(unit, tiles);
        return;
    }

    // Ranged units fire only from where they stand; the others may move
    // first.
    const int minRange = unit->GetMinAttackRange();
    const int maxRange = unit->GetMaxAttackRange();
    // A unit without guns threatens nothing; its ranges of 0 would list the
    // tiles it can reach.
    if (maxRange < 1)
        return;
    TileList origins;
    if (maxRange > 1)
    {
        origins.push_back(Tile(unit->GetTileX(), unit->GetTileY()));
    }
    else
    {
        const PathFinderDijkstra finder(unit, *this, ignoreUnits);
        finder.GetReachableTiles(origins, nullptr);
    }

    // Only the rows and columns within range of an origin can hold a tile
    // in range; scanning just those keeps the board's order.
    for (const Tile& origin : origins)
    {
        const int lastY = std::min(mMap->GetTileCountY() - 1, origin.y + maxRange);
        const int lastX = std::min(mMap->GetTileCountX() - 1, origin.x + maxRange);
        for (int tileY = std::max(0, origin.y - maxRange); tileY <= lastY; ++tileY)
        {
            for (int tileX = std::max(0, origin.x - maxRange); tileX <= lastX; ++tileX)
            {
                const int distance = mMap->GetDistance(origin.x, origin.y, tileX, tileY);
                if (distance >= minRange && distance <= maxRange)
                    tiles.push_back(Tile(tileX, tileY));
            }
        }
    }
}

void Game::GetListOfTilesThatMachineGunCanPotentiallyAttack(const Unit* unit, TileList& tiles) const
{
    ASSERT(unit->GetUnitType() == UNIT_TYPE_MACHINE_GUN);
    // Only tiles on the board: the screens and the fog look up every listed
    // tile.
    MachineGunCone(*unit).AppendTiles(*mMap, tiles);
}

void Game::GetListOfPossibleUnloadUnitCommands(UnitId unitId,
                                               std::vector<GameCommand::UnloadUnitFromTransport>& commands) const
{
    commands.clear();
    // Only the first cargo is offered; once it is out the next one moves up
    // into slot 0.
    for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
    {
        const GameCommand::UnloadUnitFromTransport command(unitId, 0, static_cast<Direction>(direction));
        if (CanUnloadUnitFromTransport(command))
            commands.push_back(command);
    }
}
