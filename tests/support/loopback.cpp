#include "support/loopback.h"

#include <unistd.h>

namespace
{
    const Uint16 FIRST_PORT = 40000;
    const int PORT_RANGE = 20000;
    const int PORT_ATTEMPTS = 50;
    const Uint32 ACCEPT_TIME_OUT_MS = 5000;

    // The listening socket of SDL_net 1.2 binds every interface, and tests
    // of several programs run at once: start from a port that depends on the
    // process and step on when one is taken.
    TCPsocket Listen(Uint16* port)
    {
        const int start = static_cast<int>(getpid()) * 7919 % PORT_RANGE;
        for (int attempt = 0; attempt < PORT_ATTEMPTS; ++attempt)
        {
            *port = static_cast<Uint16>(FIRST_PORT + (start + attempt * 97) % PORT_RANGE);
            IPaddress address;
            if (SDLNet_ResolveHost(&address, nullptr, *port) != 0)
                continue;
            TCPsocket server = SDLNet_TCP_Open(&address);
            if (server)
                return server;
        }
        return nullptr;
    }

    TCPsocket AcceptFromLoopback(TCPsocket server)
    {
        SDLNet_SocketSet set = SDLNet_AllocSocketSet(1);
        if (!set)
            return nullptr;
        TCPsocket accepted = nullptr;
        if (SDLNet_TCP_AddSocket(set, server) == 1 && SDLNet_CheckSockets(set, ACCEPT_TIME_OUT_MS) > 0)
            accepted = SDLNet_TCP_Accept(server);
        SDLNet_FreeSocketSet(set);
        if (!accepted)
            return nullptr;
        // Only our own guest may come in through the open port.
        const IPaddress* peer = SDLNet_TCP_GetPeerAddress(accepted);
        IPaddress loopback;
        if (!peer || SDLNet_ResolveHost(&loopback, "127.0.0.1", 0) != 0 || peer->host != loopback.host)
        {
            SDLNet_TCP_Close(accepted);
            return nullptr;
        }
        return accepted;
    }
}

namespace Loopback
{
    NetSession::NetSession() : mUp(SDLNet_Init() == 0)
    {
    }

    NetSession::~NetSession()
    {
        if (mUp)
            SDLNet_Quit();
    }

    SocketPair::SocketPair() : mHost(nullptr), mGuest(nullptr)
    {
        Uint16 port = 0;
        TCPsocket server = Listen(&port);
        if (!server)
            return;
        IPaddress address;
        if (SDLNet_ResolveHost(&address, "127.0.0.1", port) == 0)
            mGuest = SDLNet_TCP_Open(&address);
        if (mGuest)
            mHost = AcceptFromLoopback(server);
        SDLNet_TCP_Close(server);
        if (!mHost)
            CloseGuest();
    }

    SocketPair::~SocketPair()
    {
        CloseHost();
        CloseGuest();
    }

    TCPsocket SocketPair::TakeHost()
    {
        TCPsocket socket = mHost;
        mHost = nullptr;
        return socket;
    }

    TCPsocket SocketPair::TakeGuest()
    {
        TCPsocket socket = mGuest;
        mGuest = nullptr;
        return socket;
    }

    void SocketPair::CloseHost()
    {
        if (mHost)
            SDLNet_TCP_Close(mHost);
        mHost = nullptr;
    }

    void SocketPair::CloseGuest()
    {
        if (mGuest)
            SDLNet_TCP_Close(mGuest);
        mGuest = nullptr;
    }

    bool SendAll(TCPsocket socket, const void* data, int length)
    {
        return SDLNet_TCP_Send(socket, data, length) == length;
    }
}
