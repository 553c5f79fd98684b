#pragma once

#include "game/game_commands.h"
#include "game/game_control.h"

// Where the computer opponent's commands go. In a match they go onto the
// match's command queue like a person's; a test can keep them instead and
// look at what the opponent decided without the match applying it.
class AiCommandSink
{
public:
    virtual ~AiCommandSink();

    virtual void Add(const GameCommand::MoveUnit& command) = 0;
    virtual void Add(const GameCommand::Attack& command) = 0;
    virtual void Add(const GameCommand::Wait& command) = 0;
    virtual void Add(const GameCommand::MergeUnits& command) = 0;
    virtual void Add(const GameCommand::LoadUnitForTransport& command) = 0;
    virtual void Add(const GameCommand::UnloadUnitFromTransport& command) = 0;
    virtual void Add(const GameCommand::BuyUnit& command) = 0;
    virtual void Add(const GameCommand::EndTurn& command) = 0;
};

// Hands every command to the match, which applies it in a later update and,
// in a network match, sends it to the other computer.
class GameCommandSink : public AiCommandSink
{
public:
    explicit GameCommandSink(GameControl control) : mControl(control) {}

    void Add(const GameCommand::MoveUnit& command) override;
    void Add(const GameCommand::Attack& command) override;
    void Add(const GameCommand::Wait& command) override;
    void Add(const GameCommand::MergeUnits& command) override;
    void Add(const GameCommand::LoadUnitForTransport& command) override;
    void Add(const GameCommand::UnloadUnitFromTransport& command) override;
    void Add(const GameCommand::BuyUnit& command) override;
    void Add(const GameCommand::EndTurn& command) override;

private:
    GameControl mControl;
};
