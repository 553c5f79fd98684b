#include "match_start.h"

#include "data_stream/socket_data_stream.h"
#include "frontend/network_start_receiver.h"
#include "frontend/network_start_sender.h"
#include "game/game.h"
#include "support/versus_mission.h"

#include <SDL/SDL.h>
#include <SDL/SDL_net.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace
{
    const Uint32 MEETING_TIME_OUT_MS = 60000;
    // Between two tries of the start's transfer, which passes only what the
    // connection takes or has at once.
    const Uint32 TRANSFER_STEP_MS = 5;

    // The game's own port is fixed, and other tests may run at the same
    // time: a port from the process id, stepping on while one is taken.
    TCPsocket Listen(Uint16& port)
    {
        const int start = static_cast<int>(getpid()) * 7919 % 20000;
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            port = static_cast<Uint16>(40000 + (start + attempt * 97) % 20000);
            IPaddress address;
            if (SDLNet_ResolveHost(&address, nullptr, port) != 0)
                continue;
            if (TCPsocket server = SDLNet_TCP_Open(&address))
                return server;
        }
        return nullptr;
    }

    TCPsocket AcceptGuest(const std::string& portFile)
    {
        Uint16 port = 0;
        TCPsocket server = Listen(port);
        if (!server)
            return nullptr;
        // Written whole under another name first, so that the guest never
        // reads half a number.
        {
            std::ofstream out(portFile + ".part");
            out << port << "\n";
        }
        std::rename((portFile + ".part").c_str(), portFile.c_str());
        TCPsocket accepted = nullptr;
        SDLNet_SocketSet set = SDLNet_AllocSocketSet(1);
        if (set && SDLNet_TCP_AddSocket(set, server) == 1 && SDLNet_CheckSockets(set, MEETING_TIME_OUT_MS) > 0)
            accepted = SDLNet_TCP_Accept(server);
        if (set)
            SDLNet_FreeSocketSet(set);
        SDLNet_TCP_Close(server);
        return accepted;
    }

    TCPsocket ConnectToHost(const std::string& portFile)
    {
        int port = 0;
        for (Uint32 waited = 0; waited < MEETING_TIME_OUT_MS && port == 0; waited += 100)
        {
            std::ifstream in(portFile);
            if (!(in >> port))
            {
                port = 0;
                SDL_Delay(100);
            }
        }
        IPaddress address;
        if (port <= 0 || port > 65535 || SDLNet_ResolveHost(&address, "127.0.0.1", static_cast<Uint16>(port)) != 0)
            return nullptr;
        return SDLNet_TCP_Open(&address);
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
    std::unique_ptr<Game> game(LoadShippedVersusMission(mission, Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER));
    if (!game)
        return Fail("the mission could not be loaded");
    TCPsocket socket = AcceptGuest(portFile);
    if (!socket)
        return Fail("no guest came");
    const int seed = static_cast<int>(SDL_GetTicks());
    NetworkStartSender sender(socket, game->WriteNetworkStart(seed));
    while (sender.Step() == NetworkStartSender::SENDING)
        SDL_Delay(TRANSFER_STEP_MS);
    if (sender.GetResult() != NetworkStartSender::SENT)
    {
        SDLNet_TCP_Close(socket);
        return Fail("sending the match failed");
    }
    game->StartNetworkMatch(seed, new SocketDataStream(socket));
    return game.release();
}

Game* JoinNetworkVersusMatch(const std::string& portFile)
{
    TCPsocket socket = ConnectToHost(portFile);
    if (!socket)
        return Fail("no host to join");
    NetworkStartReceiver receiver(socket);
    while (receiver.Step() == NetworkStartReceiver::RECEIVING)
        SDL_Delay(TRANSFER_STEP_MS);
    Game* game = receiver.TakeGame();
    return game ? game : Fail("receiving the match failed");
}
