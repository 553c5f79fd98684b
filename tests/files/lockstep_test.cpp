#include "file_helpers.h"
#include "laid_out.h"

#include "data_stream/memory_data_stream.h"
#include "data_stream/socket_data_stream.h"
#include "game/deck.h"
#include "game/mission_info.h"
#include "game/team.h"
#include "support/loopback.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Two computers of a network match, played out in two processes as they
// would be: each has its own random generator, seeded by the start, and
// only the commands cross the connection.

namespace
{
    typedef std::function<void(Game&)> Command;

    struct ScriptedTurn
    {
        Team mTeam;
        std::vector<Command> mCommands;
    };

    template <typename C>
    Command Issue(const C& command)
    {
        return [command](Game& game) { game.AddCommand(command); };
    }

    // The board (10 x 8): a factory for each side, a tank of each facing an
    // infantry of the other, and room to move.
    const UnitId ALLIED_TANK = 0;
    const UnitId ALLIED_INFANTRY = 1;
    const UnitId AXIS_INFANTRY = 2;
    const UnitId AXIS_TANK = 3;
    const UnitId FIRST_BOUGHT = 4;

    std::string LockstepBoard()
    {
        LaidMatch board;
        board.SetSize(10, 8);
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
            unit.mFaceDir = unit.mTeam == 0 ? 1 : 0;
            unit.mTileX = entry[2];
            unit.mTileY = entry[3];
            board.Place(unit);
        }
        board.mNextUnitId = FIRST_BOUGHT;
        Words words;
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

    // Updates the match until it stands in the given team's turn with
    // nothing left to show, reading the other computer meanwhile.
    bool WaitForTurn(Game& game, Team team)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline)
        {
            game.Update(true);
            if (game.IsDisconnected())
                return false;
            if (game.GetCurrentTeam() == team && game.GetCurrentState() == Game::STATE_TURN_IN_PROGRESS &&
                game.GetOutgoingEventQueue()->IsEmpty())
                return true;
            if (game.GetCurrentState() == Game::STATE_MISSION_OVER)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    void ApplyNow(Game& game)
    {
        game.FlushCommands();
        for (int frame = 0; frame < 1000 && !game.GetOutgoingEventQueue()->IsEmpty(); ++frame)
            game.Update(true);
    }

    // Plays this computer's side of the script; false when the match did
    // not come to each turn in time.
    bool PlaySide(Game& game, Team localTeam)
    {
        for (const ScriptedTurn& turn : Script())
        {
            if (!WaitForTurn(game, turn.mTeam))
                return false;
            if (turn.mTeam != localTeam)
                continue;
            for (const Command& command : turn.mCommands)
            {
                command(game);
                ApplyNow(game);
            }
            game.AddCommand(GameCommand::EndTurn());
            ApplyNow(game);
        }
        return WaitForTurn(game, GetOppositeTeam(Script().back().mTeam));
    }

    // Everything that both computers must agree on: the match block, the
    // money and the statistics (the player types differ by design).
    std::string Outcome(const Game& game)
    {
        MemoryDataStream stream;
        game.SaveMapUnitAndGamestate(stream);
        int money[TEAM_COUNT] = {game.GetTeamMoney(TEAM_ALLIES), game.GetTeamMoney(TEAM_AXIS)};
        for (int& value : money)
            stream.Write(&value);
        game.GetGameStats().Write(stream);
        return stream.GetBytes();
    }

    enum GuestExit
    {
        GUEST_DONE = 0,
        GUEST_START_REFUSED = 10,
        GUEST_OUT_OF_STEP = 11,
        GUEST_PIPE_FAILED = 12
    };

    // The joining computer, in the child process. It leaves with _exit so
    // that nothing of the test program's own state runs twice.
    [[noreturn]] void RunGuest(Loopback::SocketPair& sockets, int resultPipe)
    {
        SDLNet_TCP_Close(sockets.TakeHost());
        SocketDataStream* stream = new SocketDataStream(sockets.TakeGuest());
        Game* game = Game::ReceiveOverNetwork(stream);
        if (!game)
            _exit(GUEST_START_REFUSED);
        if (!PlaySide(*game, TEAM_AXIS))
            _exit(GUEST_OUT_OF_STEP);
        const std::string outcome = Outcome(*game);
        size_t written = 0;
        while (written < outcome.size())
        {
            const ssize_t count = write(resultPipe, outcome.data() + written, outcome.size() - written);
            if (count <= 0)
                _exit(GUEST_PIPE_FAILED);
            written += static_cast<size_t>(count);
        }
        _exit(GUEST_DONE);
    }

    std::string ReadAll(int fd)
    {
        std::string bytes;
        char buffer[4096];
        ssize_t count = 0;
        while ((count = read(fd, buffer, sizeof(buffer))) > 0)
            bytes.append(buffer, static_cast<size_t>(count));
        return bytes;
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

    Loopback::NetSession net;
    ASSERT_TRUE(net.IsUp());
    Loopback::SocketPair sockets;
    ASSERT_TRUE(sockets.IsConnected());
    int resultPipe[2];
    ASSERT_EQ(pipe(resultPipe), 0);

    const pid_t guest = fork();
    ASSERT_GE(guest, 0);
    if (guest == 0)
    {
        close(resultPipe[0]);
        RunGuest(sockets, resultPipe[1]);
    }
    close(resultPipe[1]);
    // Only the guest process may hold its end, so that its exit closes the
    // connection.
    sockets.CloseGuest();

    ASSERT_TRUE(host->SendOverNetwork(new SocketDataStream(sockets.TakeHost())));
    const bool hostInStep = PlaySide(*host, TEAM_ALLIES);
    const std::string guestOutcome = ReadAll(resultPipe[0]);
    close(resultPipe[0]);
    int status = 0;
    ASSERT_EQ(waitpid(guest, &status, 0), guest);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GUEST_DONE);
    EXPECT_TRUE(hostInStep);
    EXPECT_EQ(host->GetCurrentTurnNumber(), 3);
    EXPECT_EQ(host->GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(guestOutcome, Outcome(*host));
}
