#include "match_start.h"

#include "data_stream/socket_data_stream.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "game/player.h"

#include <SDL/SDL_net.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

namespace
{
    const char* const MISSION = "data/missions/versus/skirmish.mis";
    const Uint32 ACCEPT_TIME_OUT_MS = 60000;

    // The listening socket binds every interface and other tests run at
    // once: a port from the process id, stepping on while one is taken.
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
        // Written whole under another name first, so the guest never reads
        // half a number.
        {
            std::ofstream out(portFile + ".part");
            out << port << "\n";
        }
        std::rename((portFile + ".part").c_str(), portFile.c_str());
        SDLNet_SocketSet set = SDLNet_AllocSocketSet(1);
        TCPsocket accepted = nullptr;
        if (set && SDLNet_TCP_AddSocket(set, server) == 1 && SDLNet_CheckSockets(set, ACCEPT_TIME_OUT_MS) > 0)
            accepted = SDLNet_TCP_Accept(server);
        if (set)
            SDLNet_FreeSocketSet(set);
        SDLNet_TCP_Close(server);
        return accepted;
    }

    TCPsocket ConnectToHost(const std::string& portFile)
    {
        int port = 0;
        for (int wait = 0; wait < 600 && port == 0; ++wait)
        {
            std::ifstream in(portFile);
            if (!(in >> port))
            {
                port = 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        IPaddress address;
        if (port <= 0 || SDLNet_ResolveHost(&address, "127.0.0.1", static_cast<Uint16>(port)) != 0)
            return nullptr;
        return SDLNet_TCP_Open(&address);
    }

    Game* LoadSkirmish(Player::Type allies, Player::Type axis)
    {
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(MISSION));
        if (!mission)
            return nullptr;
        Player::Type types[TEAM_COUNT] = {allies, axis};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        return Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr);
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
    const bool network = mode == "host" || mode == "guest";
    return (mode == "hotseat" || mode == "cpu" || network) && (!network || !portFile.empty());
}

Game* StartMatch(const MatchOptions& options)
{
    if (options.mode == "hotseat")
        return LoadSkirmish(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
    if (options.mode == "cpu")
        return LoadSkirmish(Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
    if (options.mode == "host")
    {
        TCPsocket socket = AcceptGuest(options.portFile);
        if (!socket)
        {
            std::fprintf(stderr, "no guest came\n");
            return nullptr;
        }
        Game* game = LoadSkirmish(Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER);
        if (game && !game->SendOverNetwork(new SocketDataStream(socket)))
        {
            std::fprintf(stderr, "sending the match failed\n");
            delete game;
            return nullptr;
        }
        return game;
    }
    TCPsocket socket = ConnectToHost(options.portFile);
    if (!socket)
    {
        std::fprintf(stderr, "no host to join\n");
        return nullptr;
    }
    Game* game = Game::ReceiveOverNetwork(new SocketDataStream(socket));
    if (!game)
        std::fprintf(stderr, "receiving the match failed\n");
    return game;
}
