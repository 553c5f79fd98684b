#include "support/fuzz_loopback.h"

#include "support/fuzz_harness.h"

#include <SDL.h>

#include <string>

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
            FuzzHarness::Fail(std::string("the network layer cannot be started: ") + SDLNet_GetError());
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
        FuzzHarness::Fail("no loopback connection can be made");
    }
}
