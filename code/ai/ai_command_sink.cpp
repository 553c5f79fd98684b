#include "ai/ai_command_sink.h"

#include "game/game.h"

AiCommandSink::~AiCommandSink()
{
}

void GameCommandSink::Add(const GameCommand::MoveUnit& command)
{
    mGame->AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::Attack& command)
{
    mGame->AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::Wait& command)
{
    mGame->AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::MergeUnits& command)
{
    mGame->AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::LoadUnitForTransport& command)
{
    mGame->AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::UnloadUnitFromTransport& command)
{
    mGame->AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::BuyUnit& command)
{
    mGame->AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::EndTurn& command)
{
    mGame->AddCommand(command);
}
