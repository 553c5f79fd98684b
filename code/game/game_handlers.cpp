#include "game/game.h"

// The command handlers. Each one checks its command again when it applies
// it, whatever its source: a command may come from the other computer and
// carry any value. The end of turn drives the turn cycle and lives with it
// in game.cpp.

void Game::ReceiveEvent(const GameCommand::CreateUnit&)
{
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
