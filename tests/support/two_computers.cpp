#include "support/two_computers.h"

#include "data_stream/memory_data_stream.h"
#include "data_stream/socket_data_stream.h"
#include "game/deck.h"
#include "support/loopback.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace
{
    // Long enough for a slow sanitizer build to play the other side's turn.
    const std::chrono::seconds TURN_TIME_OUT(30);
    const int SETTLE_FRAMES = 100000;

    bool WriteAll(int fd, const std::string& bytes)
    {
        size_t written = 0;
        while (written < bytes.size())
        {
            const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
            if (count <= 0)
                return false;
            written += static_cast<size_t>(count);
        }
        return true;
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

    // The joining computer, in the child process. It leaves with _exit so
    // that nothing of the test program's own state (its test results, the
    // host's match) is torn down or reported twice.
    [[noreturn]] void RunGuest(Loopback::SocketPair& sockets, const TwoComputers::Side& side, int resultPipe)
    {
        sockets.CloseHost();
        SocketDataStream* stream = new SocketDataStream(sockets.TakeGuest());
        Game* game = Game::ReceiveOverNetwork(stream);
        if (!game)
            _exit(TwoComputers::GUEST_START_REFUSED);
        std::string record;
        const bool played = side(*game, record);
        if (!WriteAll(resultPipe, record))
            _exit(TwoComputers::GUEST_PIPE_FAILED);
        _exit(played ? TwoComputers::GUEST_PLAYED : TwoComputers::GUEST_SIDE_FAILED);
    }
}

namespace TwoComputers
{
    Result Play(Game& host, const Side& hostSide, const Side& guestSide)
    {
        Result result;
        Loopback::NetSession net;
        if (!net.IsUp())
            return result;
        Loopback::SocketPair sockets;
        if (!sockets.IsConnected())
            return result;
        int resultPipe[2];
        if (pipe(resultPipe) != 0)
            return result;

        const pid_t guest = fork();
        if (guest < 0)
        {
            close(resultPipe[0]);
            close(resultPipe[1]);
            return result;
        }
        if (guest == 0)
        {
            close(resultPipe[0]);
            RunGuest(sockets, guestSide, resultPipe[1]);
        }
        close(resultPipe[1]);
        // Only the guest process may hold its end, so that its exit closes
        // the connection.
        sockets.CloseGuest();

        result.mStarted = host.SendOverNetwork(new SocketDataStream(sockets.TakeHost()));
        if (result.mStarted)
            result.mHostPlayed = hostSide(host, result.mHostRecord);
        // A host that gave up leaves the guest waiting for commands that
        // will not come; it is stopped rather than left to time out.
        if (!result.mHostPlayed)
            kill(guest, SIGKILL);
        result.mGuestRecord = ReadAll(resultPipe[0]);
        close(resultPipe[0]);
        int status = 0;
        if (waitpid(guest, &status, 0) == guest && WIFEXITED(status))
            result.mGuestExit = WEXITSTATUS(status);
        return result;
    }

    bool IsIdle(Game& game)
    {
        const int state = game.GetCurrentState();
        return (state == Game::STATE_TURN_IN_PROGRESS || state == Game::STATE_MISSION_OVER) &&
               game.GetOutgoingEventQueue()->IsEmpty();
    }

    bool WaitForTurn(Game& game, Team team)
    {
        const auto deadline = std::chrono::steady_clock::now() + TURN_TIME_OUT;
        while (std::chrono::steady_clock::now() < deadline)
        {
            game.Update(true);
            if (game.GetCurrentState() == Game::STATE_MISSION_OVER)
                return false;
            if (IsIdle(game) && game.GetCurrentTeam() == team)
                return true;
            if (game.IsDisconnected())
            {
                // The other computer may have played its last command and
                // gone; what came before its leaving is still applied.
                ApplyNow(game);
                return game.GetCurrentState() == Game::STATE_TURN_IN_PROGRESS && IsIdle(game) &&
                       game.GetCurrentTeam() == team;
            }
            if (game.GetOutgoingEventQueue()->IsEmpty())
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return false;
    }

    void ApplyNow(Game& game)
    {
        game.FlushCommands();
        for (int frame = 0; frame < SETTLE_FRAMES && !IsIdle(game); ++frame)
            game.Update(true);
    }

    std::string Outcome(const Game& game)
    {
        MemoryDataStream stream;
        game.SaveMapUnitAndGamestate(stream);
        for (int team = 0; team < TEAM_COUNT; ++team)
        {
            const Player* player = game.GetPlayer(static_cast<Team>(team));
            int money = player->GetMoney();
            stream.Write(&money);
            bool liftedFog = player->GetDisableFogOfWar();
            stream.Write(&liftedFog);
            const Deck* deck = player->GetDeck();
            int cardCount = deck->GetCardCount();
            stream.Write(&cardCount);
            for (int index = 0; index < cardCount; ++index)
            {
                int state = deck->GetCardState(index);
                stream.Write(&state);
            }
        }
        game.GetGameStats().Write(stream);
        return stream.GetBytes();
    }
}
