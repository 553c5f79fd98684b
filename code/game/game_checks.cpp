#include "game/game.h"

#include "game/card.h"
#include "game/deck.h"
#include "game/map.h"
#include "game/path.h"
#include "game/tile_list.h"
#include "utils/assert.h"

// The checks answer from the match as it stands and change nothing. The
// handlers ask them again when they apply a command, so every value that a
// command carries is range-checked here before it is used: a command from
// the other computer may hold anything.

namespace
{
    bool IsOnMap(const Map& map, int tileX, int tileY)
    {
        return tileX >= 0 && tileX < map.GetTileCountX() && tileY >= 0 && tileY < map.GetTileCountY();
    }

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

bool Game::CanUnitAttack(const Unit* unit, int distance, bool counterattack) const
{
    if (unit->IsInTransport() || unit->IsDoneTurn())
        return false;
    if (!counterattack && unit->GetTeam() != mCurrentTeam)
        return false;
    // Moving first leaves time only for a shot at a neighbour.
    return distance < 2 || !unit->HasMovedThisTurn();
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
    if (!IsOnMap(*mMap, tileX, tileY) || !IsUnitType(unitType))
        return false;
    // The screens offer only the team's own buildings, but a command from
    // the other computer could name any factory on the board.
    return Unit::CanBeBuiltAt(unitType, mMap->GetTerrainType(tileX, tileY)) &&
           mMap->GetOwner(tileX, tileY) == mCurrentTeam && CanAffordToBuyUnit(unitType) &&
           mMap->GetUnitId(tileX, tileY) == INVALID_UNIT_ID;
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
    if (!IsOnMap(*mMap, tileX, tileY) || mMap->GetUnitId(tileX, tileY) != INVALID_UNIT_ID ||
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

void Game::GetListOfTilesThatMachineGunCanPotentiallyAttack(const Unit* unit, TileList& tiles) const
{
    ASSERT(unit->GetUnitType() == UNIT_TYPE_MACHINE_GUN);
    const int range = unit->GetMaxAttackRange();
    const int tileX = unit->GetTileX();
    const int tileY = unit->GetTileY();
    // Odd rows sit half a tile to the right, so the row below an even row
    // starts one column further left.
    const int shift = tileY % 2 == 0 ? 1 : 0;
    for (int row = 1; row <= range; ++row)
    {
        for (int column = 0; column <= row; ++column)
        {
            const int coneX = tileX + column - (row + shift) / 2;
            const int coneY = tileY + row;
            // Near the bottom edge the cone runs off the board; the screens
            // and the fog look up every listed tile.
            if (IsOnMap(*mMap, coneX, coneY))
                tiles.push_back(Tile(coneX, coneY));
        }
    }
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
