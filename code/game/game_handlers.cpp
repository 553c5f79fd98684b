#include "game/game.h"

#include "game/map.h"
#include "game/team.h"
#include "game/unit.h"
#include "utils/assert.h"

#include <algorithm>
#include <limits>

// The command handlers. Each one checks its command again when it applies
// it, whatever its source: a command may come from the other computer and
// carry any value. The end of turn drives the turn cycle and lives with it
// in game.cpp.

void Game::ReceiveEvent(const GameCommand::CreateUnit& command)
{
    const int tileX = command.GetTileX();
    const int tileY = command.GetTileY();
    const int unitType = command.GetUnitType();
    const int team = command.GetTeam();
    if (tileX < 0 || tileX >= mMap->GetTileCountX() || tileY < 0 || tileY >= mMap->GetTileCountY())
        return;
    if (unitType < 0 || unitType >= UNIT_TYPE_COUNT || (team != TEAM_ALLIES && team != TEAM_AXIS))
        return;
    // Ids are never reused; a match whose counter has run out (only a
    // damaged file gets there) makes no more units.
    if (mNextUnitId == std::numeric_limits<int>::max())
        return;

    // The editor places units over others; the old one goes without
    // counting as a loss.
    if (const Unit* occupant = GetUnit(tileX, tileY))
        ReceiveEvent(GameCommand::DestroyUnit(occupant->GetUnitId(), false));

    const UnitId unitId = mNextUnitId++;
    mUnits.push_back(new Unit(this, unitId, command.GetUnitType(), command.GetTeam(), tileX, tileY));
    mMap->SetUnitId(tileX, tileY, unitId);
    mOutgoingEventQueue->AddEvent(GameEvent::UnitCreated(unitId));

    // The new unit may stand on the tile the last move came from.
    mUndoMove.mValid = false;
    UpdateFogOfWar();
}

void Game::ReceiveEvent(const GameCommand::DestroyUnit& command)
{
    Unit* unit = GetUnit(command.GetUnitId());
    if (!unit)
        return;

    const UnitType unitType = unit->GetUnitType();
    const Team team = unit->GetTeam();
    const Team enemy = GetOppositeTeam(team);
    const int cost = Unit::GetCost(unitType);
    mOutgoingEventQueue->AddEvent(GameEvent::UnitDestroyed(unit->GetUnitId()));
    RemoveUnit(unit);

    if (!command.GetAllowGameOver())
        return;

    mGameStats.AddDamageDoneBy(enemy, cost);
    mGameStats.AddKillDoneBy(enemy);

    const bool teamHasUnitsLeft = std::any_of(mUnits.begin(), mUnits.end(),
                                              [team](const Unit* other) { return other->GetTeam() == team; });
    if (!teamHasUnitsLeft)
        EndMission(enemy);
    if (!HasUncarriedUnitOfType(team, unitType))
        FireUnitTypeDestroyedTrigger(team, unitType);
}

void Game::RemoveUnit(Unit* unit)
{
    auto entry = std::find(mUnits.begin(), mUnits.end(), unit);
    ASSERT(entry != mUnits.end());

    if (unit->IsInTransport())
    {
        // A carried unit stands on no tile of its own: the map entry and any
        // capture there belong to its carrier.
        DetachFromCarrier(unit);
        mUnits.erase(entry);
    }
    else
    {
        const int tileX = unit->GetTileX();
        const int tileY = unit->GetTileY();
        CheckForCaptureEnd(unit->GetTeam(), tileX, tileY);
        mUnits.erase(entry);
        mMap->ClearUnitId(tileX, tileY);
        // A capture in progress by this unit is lost with it.
        mMap->SetHealth(tileX, tileY, mMap->GetMaxHealth(tileX, tileY));
    }

    // The cargo is taken out after its carrier has left the list, so that it
    // finds no carrier to leave.
    for (int slot = 0; slot < unit->GetTransportUnitsCount(); ++slot)
    {
        if (Unit* cargo = GetUnit(unit->GetTransportUnit(slot)))
            RemoveUnit(cargo);
    }

    delete unit;
    UpdateFogOfWar();
}

void Game::DetachFromCarrier(const Unit* cargo)
{
    for (Unit* carrier : mUnits)
    {
        for (int slot = 0; slot < carrier->GetTransportUnitsCount(); ++slot)
        {
            if (carrier->GetTransportUnit(slot) == cargo->GetUnitId())
            {
                carrier->UnloadUnitFromTransport(slot);
                return;
            }
        }
    }
}

bool Game::HasUncarriedUnitOfType(Team team, UnitType unitType) const
{
    return std::any_of(mUnits.begin(), mUnits.end(), [team, unitType](const Unit* unit) {
        return unit->GetTeam() == team && unit->GetUnitType() == unitType && !unit->IsInTransport();
    });
}

void Game::ReceiveEvent(const GameCommand::UnfreezeUnit&)
{
}

void Game::ReceiveEvent(const GameCommand::MoveUnit&)
{
}

void Game::ReceiveEvent(const GameCommand::Attack&)
{
}

void Game::ReceiveEvent(const GameCommand::Wait& command)
{
    Unit* unit = GetUnit(command.GetUnitId());
    if (!unit || unit->GetTeam() != mCurrentTeam)
        return;

    unit->SetIsDoneTurn(true);
    mOutgoingEventQueue->AddEvent(GameEvent::UnitDoneTurn(unit->GetUnitId(), true));
    mUndoMove.mValid = false;
    CheckForCaptureStart(unit->GetTileX(), unit->GetTileY());
    UpdateFogOfWar();
}

void Game::ReceiveEvent(const GameCommand::UndoMove&)
{
    if (!mUndoMove.mValid)
        return;
    Unit* unit = GetUnit(mUndoMove.mUnitId);
    if (!unit)
        return;

    // Every action that could have put another unit on the recorded tile
    // replaced the record or made it invalid, so the tile is free.
    mMap->ClearUnitId(unit->GetTileX(), unit->GetTileY());
    unit->SetTileX(mUndoMove.mTileX);
    unit->SetTileY(mUndoMove.mTileY);
    mMap->SetUnitId(mUndoMove.mTileX, mUndoMove.mTileY, unit->GetUnitId());
    unit->SetHasMovedThisTurn(false);
    unit->SetHasAttackedThisTurn(false);
    unit->SetIsDoneTurn(false);
    UpdateFogOfWar();

    mOutgoingEventQueue->AddEvent(GameEvent::MoveUndone(unit->GetUnitId(), mUndoMove.mTileX, mUndoMove.mTileY));
    mOutgoingEventQueue->AddEvent(GameEvent::UnitDoneTurn(unit->GetUnitId(), false));
    mUndoMove.mValid = false;
    mUndoMove.mUnitId = INVALID_UNIT_ID;
}

void Game::ReceiveEvent(const GameCommand::BuyUnit&)
{
}

void Game::ReceiveEvent(const GameCommand::MergeUnits&)
{
}

void Game::ReceiveEvent(const GameCommand::LoadUnitForTransport&)
{
}

void Game::ReceiveEvent(const GameCommand::UnloadUnitFromTransport&)
{
}

void Game::ReceiveEvent(const GameCommand::PlayCard&)
{
}

void Game::ReceiveEvent(const ChatEvent::Say&)
{
}

void Game::UpdateUnitFacing(Unit* unit, const Path& path)
{
    if (path.GetPathLength() > 1)
        UpdateUnitFacing(unit, path.GetDirection(path.GetPathLength() - 1));
}

void Game::UpdateUnitFacing(Unit* unit, Direction direction)
{
    const bool towardsRight = direction == DIRECTION_UP_RIGHT || direction == DIRECTION_RIGHT ||
                              direction == DIRECTION_DOWN_RIGHT;
    unit->SetFaceDir(towardsRight ? Unit::FACE_DIR_RIGHT : Unit::FACE_DIR_LEFT);
}
