/*
 * Gives the sink base its virtual destructor and sends every command type that GameCommandSink
 * receives, unchanged, to the match's GameControl, with one overload per command type.
 */
#include "ai/ai_command_sink.h"


// The destructor is virtual, so deleting any sink through an AiCommandSink pointer also runs the
// derived destructor.
AiCommandSink::~AiCommandSink()
{
}

void GameCommandSink::Add(const GameCommand::MoveUnit& command)
{
    mControl.AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::Attack& command)
{
    mControl.AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::Wait& command)
{
    mControl.AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::MergeUnits& command)
{
    mControl.AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::LoadUnitForTransport& command)
{
    mControl.AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::UnloadUnitFromTransport& command)
{
    mControl.AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::BuyUnit& command)
{
    mControl.AddCommand(command);
}

void GameCommandSink::Add(const GameCommand::EndTurn& command)
{
    mControl.AddCommand(command);
}
