/*
 * Parses the driver's command line and starts a versus match, either locally or over a loopback
 * TCP connection. For a network match, the host listens on a port the system picks and publishes
 * it through the port file. It then waits for one guest and sends the loaded match down a socket
 * stream. The guest polls the port file, connects and receives the match. Each failure prints its
 * reason through Fail and gives null, so callers only test the pointer.
 */
#include "match_start.h"

#include "data_stream/socket_data_stream.h"
#include "data_stream/tcp_socket.h"
#include "game/game.h"
#include "support/loopback.h"
#include "support/versus_mission.h"

#include <SDL/SDL.h>

#include <arpa/inet.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace
{
    // This bounds the host's wait for a guest, and both of the guest's waits (for the port file
    // and for the connection): one minute each.
    const int MEETING_TIME_OUT_MS = 60000;

    std::unique_ptr<TcpSocket> AcceptGuest(const std::string& portFile)
    {
        // A port the system picks, so that drivers running at the same time
        // never meet.
        std::unique_ptr<TcpSocket> server = TcpSocket::Listen(Loopback::Address(0));
        IPaddress address;
        if (!server || !server->GetLocalAddress(address))
            return nullptr;
        // Written whole under another name first, so that the guest never
        // reads half a number.
        {
            std::ofstream out(portFile + ".part");
            out << ntohs(address.port) << "\n";
        }
        // The rename puts the whole file in place in one step, so a guest that reads it sees
        // either no file or the full number.
        std::rename((portFile + ".part").c_str(), portFile.c_str());
        // The host waits for a pending connection before accepting, and a guest that does not come
        // within the time out gives null.
        if (!server->WaitUntil(TcpSocket::READABLE, MEETING_TIME_OUT_MS))
            return nullptr;
        return server->Accept();
    }

    std::unique_ptr<TcpSocket> ConnectToHost(const std::string& portFile)
    {
        int port = 0;
        for (int waited = 0; waited < MEETING_TIME_OUT_MS && port == 0; waited += 100)
        {
            std::ifstream in(portFile);
            // A missing file, or one not yet renamed into place, fails the read. Port is reset to
            // 0, so the loop polls again after 100 ms, at most 600 times.
            if (!(in >> port))
            {
                port = 0;
                SDL_Delay(100);
            }
        }
        // Zero here means the file never appeared in time; any value outside 1 to 65535 cannot be
        // a TCP port.
        if (port <= 0 || port > 65535)
            return nullptr;
        std::unique_ptr<TcpSocket> socket = TcpSocket::Connect(Loopback::Address(static_cast<Uint16>(port)));
        // Becoming writable is not taken as success on its own: the connect state must also be
        // CONNECTED.
        if (!socket || !socket->WaitUntil(TcpSocket::WRITABLE, MEETING_TIME_OUT_MS) ||
            socket->GetConnectState() != TcpSocket::CONNECTED)
            return nullptr;
        return socket;
    }

    Game* Fail(const char* reason)
    {
        std::fprintf(stderr, "%s\n", reason);
        return nullptr;
    }
}

bool MatchOptions::Parse(int argc, char** argv)
{
    if (argc < 3)
        return false;
    mode = argv[1];
    outputFolder = argv[2];
    // The port file is optional at this point; only the network modes read it.
    if (argc > 3)
        portFile = argv[3];
    return true;
}

Game* StartLocalVersusMatch(const std::string& mission, Player::Type allies, Player::Type axis)
{
    Game* game = LoadShippedVersusMission(mission, allies, axis);
    return game ? game : Fail("the mission could not be loaded");
}

Game* HostNetworkVersusMatch(const std::string& mission, const std::string& portFile)
{
    // The match is held in a unique_ptr so that each failure below frees it; release hands it to
    // the caller only once the send has begun.
    std::unique_ptr<Game> game(LoadShippedVersusMission(mission, Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER));
    if (!game)
        return Fail("the mission could not be loaded");
    std::unique_ptr<TcpSocket> socket = AcceptGuest(portFile);
    if (!socket)
        return Fail("no guest came");
    // The start leaves as the guest takes it, over the match's first frames.
    if (!game->SendOverNetwork(new SocketDataStream(std::move(socket))))
        return Fail("sending the match failed");
    return game.release();
}

Game* JoinNetworkVersusMatch(const std::string& portFile)
{
    std::unique_ptr<TcpSocket> socket = ConnectToHost(portFile);
    if (!socket)
        return Fail("no host to join");
    std::unique_ptr<SocketDataStream> stream(new SocketDataStream(std::move(socket)));
    Game* game = Game::ReceiveOverNetwork(stream.get());
    if (!game)
        return Fail("receiving the match failed");
    // The match owns the connection now.
    stream.release();
    return game;
}
