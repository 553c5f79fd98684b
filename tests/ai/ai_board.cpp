/*
 * Test helpers for the opponent. CommandRecorder turns each command it receives into one text
 * line. AiBoard is a MatchBuilder whose match has a turn in progress and whose units get a chosen
 * health. PlayTurn runs an AiPlayer step by step and gathers the recorder's lines until the turn
 * ends.
 */
#include "ai_board.h"

#include "ai/ai_player.h"
#include "game/map.h"

#include <sstream>

namespace
{
    std::string TileText(int tileX, int tileY)
    {
        // E.g. tile (5, 3) gives "5,3", as in "Move 0 5,3".
        return std::to_string(tileX) + "," + std::to_string(tileY);
    }
}

void CommandRecorder::Add(const GameCommand::MoveUnit& command)
{
    mLines.push_back("Move " + std::to_string(command.GetUnitId()) + " " +
                     TileText(command.GetDestTileX(), command.GetDestTileY()));
}

void CommandRecorder::Add(const GameCommand::Attack& command)
{
    mLines.push_back("Attack " + std::to_string(command.GetAttackerUnitId()) + " " +
                     std::to_string(command.GetDefenderUnitId()));
}

void CommandRecorder::Add(const GameCommand::Wait& command)
{
    mLines.push_back("Wait " + std::to_string(command.GetUnitId()));
}

void CommandRecorder::Add(const GameCommand::MergeUnits& command)
{
    mLines.push_back("Merge " + std::to_string(command.GetFromUnitId()) + " " +
                     std::to_string(command.GetToUnitId()));
}

void CommandRecorder::Add(const GameCommand::LoadUnitForTransport& command)
{
    mLines.push_back("Load " + std::to_string(command.GetFromUnitId()) + " " +
                     std::to_string(command.GetToUnitId()));
}

void CommandRecorder::Add(const GameCommand::UnloadUnitFromTransport& command)
{
    // The transport comes first, then the cargo slot index and the unloading direction as plain
    // numbers.
    mLines.push_back("Unload " + std::to_string(command.GetFromUnitId()) + " " +
                     std::to_string(command.GetIndex()) + " " + std::to_string(command.GetDirection()));
}

void CommandRecorder::Add(const GameCommand::BuyUnit& command)
{
    mLines.push_back("Buy " + std::to_string(command.GetUnitType()) + " " +
                     TileText(command.GetTileX(), command.GetTileY()));
}

void CommandRecorder::Add(const GameCommand::EndTurn&)
{
    mLines.push_back("EndTurn");
}

std::vector<std::string> CommandRecorder::Take()
{
    std::vector<std::string> lines;
    // Swapping hands the kept lines back and leaves the recorder empty in one step.
    lines.swap(mLines);
    return lines;
}

AiBoard::AiBoard(int tileCountX, int tileCountY) : MatchBuilder(tileCountX, tileCountY)
{
    // A match loaded from this board begins with a turn in progress, not at its start.
    SetState(Game::STATE_TURN_IN_PROGRESS);
}

UnitId AiBoard::Add(UnitType unitType, Team team, int tileX, int tileY, int health)
{
    const UnitId unitId = AddUnit(unitType, team, tileX, tileY);
    // Health is set after the unit is added; the default in the declaration is 10.
    GetUnit(unitId).SetHealth(health);
    return unitId;
}

std::vector<std::string> PlayTurn(AiPlayer& aiPlayer, CommandRecorder& recorder)
{
    std::vector<std::string> lines;
    // At most 1000 think steps; a turn that never ends returns whatever was recorded so far.
    for (int step = 0; step < 1000; ++step)
    {
        aiPlayer.Update();
        for (const std::string& line : recorder.Take())
            lines.push_back(line);
        // Each step's lines are appended in order, and the loop stops only when the last of them
        // is EndTurn.
        if (!lines.empty() && lines.back() == "EndTurn")
            break;
    }
    return lines;
}
