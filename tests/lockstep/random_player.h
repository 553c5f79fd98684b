#pragma once

#include "game/game.h"
#include "game/game_commands.h"
#include "game/team.h"

#include <random>
#include <string>
#include <vector>

// Plays one team of a match the way a restless person would: each call
// gathers every command that the match's own checks and tile lists allow
// at that moment and adds one of them, chosen at random. It draws from a
// generator of its own, never from the match's shared one, which both
// computers of a network match must draw from alike.
class RandomPlayer
{
public:
    enum Kind
    {
        KIND_MOVE,
        KIND_ATTACK,
        KIND_BUY,
        KIND_MERGE,
        KIND_LOAD,
        KIND_UNLOAD,
        KIND_UNFREEZE,
        KIND_CARD,
        KIND_WAIT,
        KIND_UNDO,
        KIND_END_TURN,
        KIND_COUNT
    };

    RandomPlayer(Team team, unsigned int seed);

    // Adds one command of this team's turn, which must be in progress with
    // nothing waiting, and gives its kind. Every kind that has a command to
    // offer is as likely as every other, so that the rare ones (boarding,
    // merging, cards) are played as often as moves; the longer the turn
    // has gone on, the likelier it is ended. Now and then a second command
    // follows at once, before the match has applied the first: after an
    // end of turn, or after another command, chosen from the same board.
    Kind AddCommand(Game& game);

    // The last command added, written out for a person reading a failure.
    const std::string& GetLastCommandText() const { return mLastCommandText; }

    static const char* GetKindName(Kind kind);

private:
    // Every command the checks allow now, by kind.
    struct Choices
    {
        std::vector<GameCommand::MoveUnit> mMoves;
        std::vector<GameCommand::Attack> mAttacks;
        std::vector<GameCommand::BuyUnit> mBuys;
        std::vector<GameCommand::MergeUnits> mMerges;
        std::vector<GameCommand::LoadUnitForTransport> mLoads;
        std::vector<GameCommand::UnloadUnitFromTransport> mUnloads;
        std::vector<GameCommand::UnfreezeUnit> mUnfreezes;
        std::vector<GameCommand::PlayCard> mCards;
        std::vector<GameCommand::Wait> mWaits;
        bool mCanUndo = false;
    };

    Choices Gather(const Game& game) const;
    void Add(Game& game, const Choices& choices, Kind kind);
    void GatherForUnit(const Game& game, const Unit& unit, Choices& choices) const;
    bool ShouldEndTurn();
    size_t Pick(size_t count);

    template <typename C>
    void AddOne(Game& game, const std::vector<C>& commands)
    {
        const C& command = commands[Pick(commands.size())];
        mLastCommandText = Describe(command);
        game.AddCommand(command);
    }

    static std::string Describe(const GameCommand::MoveUnit& command);
    static std::string Describe(const GameCommand::Attack& command);
    static std::string Describe(const GameCommand::BuyUnit& command);
    static std::string Describe(const GameCommand::MergeUnits& command);
    static std::string Describe(const GameCommand::LoadUnitForTransport& command);
    static std::string Describe(const GameCommand::UnloadUnitFromTransport& command);
    static std::string Describe(const GameCommand::UnfreezeUnit& command);
    static std::string Describe(const GameCommand::PlayCard& command);
    static std::string Describe(const GameCommand::Wait& command);

    Team mTeam;
    std::mt19937 mGenerator;
    int mCommandsThisTurn = 0;
    std::string mLastCommandText;
};
