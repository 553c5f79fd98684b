#include "game/game.h"

#include "game/map.h"

// The command handlers. Each one checks its command again when it applies
// it, whatever its source: a command may come from the other computer and
// carry any value. The end of turn drives the turn cycle and lives with it
// in game.cpp.

void Game::ReceiveEvent(const GameCommand::CreateUnit& command)
{
    int tileX = command.GetTileX();
    int tileY = command.GetTileY();
    if (tileX < 0 || tileX >= mMap->GetTileCountX() || tileY < 0 || tileY >= mMap->GetTileCountY() ||
        command.GetUnitType() < 0 || command.GetUnitType() >= UNIT_TYPE_COUNT ||
        (command.GetTeam() != TEAM_ALLIES && command.GetTeam() != TEAM_AXIS))
        return;

    // The new unit takes the place of one already standing there.
    if (Unit* standing = GetUnit(tileX, tileY))
        ReceiveEvent(GameCommand::DestroyUnit(standing->GetUnitId(), false));

    Unit* unit = new Unit(this, mNextUnitId, command.GetUnitType(), command.GetTeam(), tileX, tileY);
    ++mNextUnitId;
    mUnits.push_back(unit);
    mMap->SetUnitId(tileX, tileY, unit->GetUnitId());
    mOutgoingEventQueue->AddEvent(GameEvent::UnitCreated(unit->GetUnitId()));

    mUndoMove.mValid = false;
    UpdateFogOfWar();
}

void Game::ReceiveEvent(const GameCommand::DestroyUnit&)
{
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

void Game::ReceiveEvent(const GameCommand::Wait&)
{
}

void Game::ReceiveEvent(const GameCommand::UndoMove&)
{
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
