#include "support/fuzz_loopback.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace
{
    // A busy machine may have no port free for a moment.
    const int CONNECT_ATTEMPTS = 5;
    const Uint32 RETRY_DELAY_MS = 200;
}

namespace FuzzLoopback
{
    void StartNetwork()
    {
        static Loopback::NetSession net;
        if (!net.IsUp())
        {
            std::fprintf(stderr, "fuzz: the network layer cannot be started: %s\n", SDLNet_GetError());
            std::exit(2);
        }
    }

    std::unique_ptr<Loopback::SocketPair> ConnectedPair()
    {
        for (int attempt = 0; attempt < CONNECT_ATTEMPTS; ++attempt)
        {
            std::unique_ptr<Loopback::SocketPair> sockets(new Loopback::SocketPair());
            if (sockets->IsConnected())
                return sockets;
            SDL_Delay(RETRY_DELAY_MS);
        }
        std::fprintf(stderr, "fuzz: no loopback connection can be made\n");
        std::exit(2);
    }
}
