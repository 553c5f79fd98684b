#pragma once

#include "ai/ai_command_sink.h"
#include "support/match_builder.h"

#include <memory>
#include <string>
#include <vector>

class AiPlayer;

// Keeps the opponent's commands as lines instead of handing them to the
// match, so that a test sees what was decided without it being applied:
//   "Move <unit> <x>,<y>", "Attack <attacker> <defender>", "Wait <unit>",
//   "Merge <from> <to>", "Load <unit> <transport>",
//   "Unload <transport> <slot> <direction>", "Buy <type> <x>,<y>", "EndTurn".
class CommandRecorder : public AiCommandSink
{
public:
    void Add(const GameCommand::MoveUnit& command) override;
    void Add(const GameCommand::Attack& command) override;
    void Add(const GameCommand::Wait& command) override;
    void Add(const GameCommand::MergeUnits& command) override;
    void Add(const GameCommand::LoadUnitForTransport& command) override;
    void Add(const GameCommand::UnloadUnitFromTransport& command) override;
    void Add(const GameCommand::BuyUnit& command) override;
    void Add(const GameCommand::EndTurn& command) override;

    // The lines since the last call, which forgets them.
    std::vector<std::string> Take();

private:
    std::vector<std::string> mLines;
};

// Keeps each command as a line and hands it to the match as well, which
// applies it in a later update.
class ApplyingRecorder : public CommandRecorder
{
public:
    explicit ApplyingRecorder(Game& game) : mGame(game) {}

    void Add(const GameCommand::MoveUnit& command) override { Keep(command); }
    void Add(const GameCommand::Attack& command) override { Keep(command); }
    void Add(const GameCommand::Wait& command) override { Keep(command); }
    void Add(const GameCommand::MergeUnits& command) override { Keep(command); }
    void Add(const GameCommand::LoadUnitForTransport& command) override { Keep(command); }
    void Add(const GameCommand::UnloadUnitFromTransport& command) override { Keep(command); }
    void Add(const GameCommand::BuyUnit& command) override { Keep(command); }
    void Add(const GameCommand::EndTurn& command) override { Keep(command); }

private:
    template <typename C>
    void Keep(const C& command)
    {
        CommandRecorder::Add(command);
        mGame.AddCommand(command);
    }

    Game& mGame;
};

// A small all-grass board whose match has people on both sides, so that
// only the test's own opponent thinks. The allies' turn is in progress.
// Rows 0 and the last are off limits, as are column 0 of even rows and the
// last column of odd rows.
class AiBoard : public MatchBuilder
{
public:
    AiBoard(int tileCountX = 12, int tileCountY = 8);

    UnitId Add(UnitType unitType, Team team, int tileX, int tileY, int health = 10);

    std::unique_ptr<Game> Load() const { return MatchBuilder::Load("battle/versus.mis"); }
};

// Think steps until the opponent ends its turn (or a generous number of
// steps has passed); every command of the turn, in order.
std::vector<std::string> PlayTurn(AiPlayer& aiPlayer, CommandRecorder& recorder);
