/*
 * Runs one network match on two computers and checks that both end in the same state. A hand-laid
 * map block and a mission file set up the host. TwoComputers::Play then runs a host side and a
 * guest side, and each side walks the same Script, issuing and applying only its own team's
 * commands and ending each of its turns. The guest reports its final outcome as a string, which
 * must equal the host's.
 */
#include "file_helpers.h"
#include "laid_out.h"

#include "game/deck.h"
#include "game/mission_info.h"
#include "game/team.h"
#include "support/test_paths.h"
#include "support/two_computers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Two computers of a network match, played out in two processes as they
// would be: each has its own random generator, seeded by the start, and
// only the commands cross the connection.

namespace
{
    // A command is applied to whichever computer's Game it is given.
    typedef std::function<void(Game&)> Command;

    struct ScriptedTurn
    {
        Team mTeam;
        std::vector<Command> mCommands;
    };

    template <typename C>
    Command Issue(const C& command)
    {
        // The command is captured by value, so the closure can be called later on either
        // computer's match.
        return [command](Game& game) { game.AddCommand(command); };
    }

    // The board (10 x 8): a factory for each side, a tank of each facing an
    // infantry of the other, and room to move.
    const UnitId ALLIED_TANK = 0;
    // Allied ids are below AXIS_INFANTRY, which LockstepBoard uses to pick each unit's team.
    const UnitId ALLIED_INFANTRY = 1;
    const UnitId AXIS_INFANTRY = 2;
    const UnitId AXIS_TANK = 3;
    // This equals mNextUnitId, so the infantry the allies buy in turn one is expected to take id 4
    // and the axis's tank id 5.
    const UnitId FIRST_BOUGHT = 4;

    std::string LockstepBoard()
    {
        LaidMatch board;
        board.SetSize(10, 8);
        // A factory and a city for each side; the buys in Script happen at the factories (2, 3)
        // and (7, 4).
        board.Tile(2, 3) = LaidTile{7, -1, 0, 10};
        board.Tile(7, 4) = LaidTile{7, -1, 1, 10};
        board.Tile(3, 6) = LaidTile{6, -1, 0, 10};
        board.Tile(6, 1) = LaidTile{6, -1, 1, 10};
        const int units[][4] = {{ALLIED_TANK, UNIT_TYPE_TANK, 4, 3},
                                {ALLIED_INFANTRY, UNIT_TYPE_INFANTRY, 2, 5},
                                {AXIS_INFANTRY, UNIT_TYPE_INFANTRY, 5, 3},
                                {AXIS_TANK, UNIT_TYPE_TANK, 7, 2}};
        for (const auto& entry : units)
        {
            LaidUnit unit;
            unit.mId = entry[0];
            unit.mType = entry[1];
            unit.mTeam = entry[0] < AXIS_INFANTRY ? 0 : 1;
            // Each side faces the other: allies 1, axis 0.
            unit.mFaceDir = unit.mTeam == 0 ? 1 : 0;
            unit.mTileX = entry[2];
            unit.mTileY = entry[3];
            board.Place(unit);
        }
        board.mNextUnitId = FIRST_BOUGHT;
        Words words;
        // The map file holds only the match block, with no mission, players or header.
        LayMatchBlock(words, board);
        return words.Bytes();
    }

    // Each turn ends with its team's end of turn. Commands that the rules
    // refuse are refused on both computers alike.
    std::vector<ScriptedTurn> Script()
    {
        return {
            {TEAM_ALLIES,
             {Issue(GameCommand::BuyUnit(2, 3, UNIT_TYPE_INFANTRY)), Issue(GameCommand::MoveUnit(ALLIED_INFANTRY, 3, 5)),
              Issue(GameCommand::Attack(ALLIED_TANK, AXIS_INFANTRY))}},
            {TEAM_AXIS,
             {Issue(GameCommand::BuyUnit(7, 4, UNIT_TYPE_TANK)), Issue(GameCommand::Attack(AXIS_INFANTRY, ALLIED_TANK)),
              Issue(GameCommand::MoveUnit(AXIS_TANK, 6, 2)), Issue(GameCommand::Wait(AXIS_TANK))}},
            {TEAM_ALLIES,
             {Issue(GameCommand::Attack(ALLIED_TANK, AXIS_INFANTRY)), Issue(GameCommand::MoveUnit(FIRST_BOUGHT, 3, 3)),
              Issue(GameCommand::MoveUnit(ALLIED_INFANTRY, 4, 5))}},
            {TEAM_AXIS,
             {Issue(GameCommand::Attack(AXIS_TANK, ALLIED_TANK)), Issue(GameCommand::MoveUnit(FIRST_BOUGHT + 1, 6, 4))}},
            {TEAM_ALLIES, {Issue(GameCommand::Attack(ALLIED_TANK, AXIS_TANK))}},
        };
    }

    // Plays this computer's side of the script; false when the match did
    // not come to each turn in time.
    bool PlaySide(Game& game, Team localTeam)
    {
        // Each computer waits for every scripted turn, even the other side's, so both stay at the
        // same point of the script.
        for (const ScriptedTurn& turn : Script())
        {
            if (!TwoComputers::WaitForTurn(game, turn.mTeam))
                return false;
            if (turn.mTeam != localTeam)
                continue;
            for (const Command& command : turn.mCommands)
            {
                command(game);
                // Each command is applied before the next is queued, so it acts on the board as
                // the previous one left it.
                TwoComputers::ApplyNow(game);
            }
            game.AddCommand(GameCommand::EndTurn());
            TwoComputers::ApplyNow(game);
        }
        // After the last scripted turn (allies, turn three), this waits for the axis. The five
        // scripted turns run allies 1, axis 1, allies 2, axis 2 and allies 3, so the match should
        // stand at the axis's turn three.
        return TwoComputers::WaitForTurn(game, GetOppositeTeam(Script().back().mTeam));
    }
}

TEST(LockstepTest, TwoComputersDrivenByTheSameCommandsEndInTheSameMatch)
{
    ScratchWorkingFolder folder("files-lockstep");
    folder.MakeFolder("data/missions");
    TestPaths::WriteWholeFile("data/missions/lockstep.map", LockstepBoard());
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(TestPaths::Fixture("files/lockstep.mis")));
    ASSERT_TRUE(mission);
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    GameOptions options;
    options.SetFogOfWar(true);
    std::unique_ptr<Game> host(Game::LoadMap(mission.get(), types, decks, options, nullptr));
    ASSERT_TRUE(host);

    // The guest runs in its own process, so it writes its outcome into record for the host to
    // compare.
    const TwoComputers::Side guestSide = [](Game& game, std::string& record) {
        const bool inStep = PlaySide(game, TEAM_AXIS);
        record = TwoComputers::Outcome(game);
        return inStep;
    };
    // The host's record is left empty; its outcome is read from *host after Play.
    const TwoComputers::Side hostSide = [](Game& game, std::string&) { return PlaySide(game, TEAM_ALLIES); };
    const TwoComputers::Result result = TwoComputers::Play(*host, hostSide, guestSide);

    ASSERT_TRUE(result.mStarted);
    EXPECT_EQ(result.mGuestExit, TwoComputers::GUEST_PLAYED);
    EXPECT_TRUE(result.mHostPlayed);
    EXPECT_EQ(host->GetCurrentTurnNumber(), 3);
    EXPECT_EQ(host->GetCurrentTeam(), TEAM_AXIS);
    // Equal outcomes show that both computers, each with its own random generator, reached the
    // same match.
    EXPECT_EQ(result.mGuestRecord, TwoComputers::Outcome(*host));
}
