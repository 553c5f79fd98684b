#pragma once

#include <SDL/SDL_net.h>

// SDL_net 1.2 keeps the system socket behind its opaque TCP handle and
// offers no way to wait for a socket without blocking on it: its connect,
// send and receive all block. Where the game must not wait (a send that the
// peer stops reading, a connect to a computer that never answers), it works
// on the system descriptor itself. The handle's layout is fixed in SDL_net
// 1.2 (its public generic socket shows the first fields); every use checks
// the layout against what the system reports and does without it when they
// disagree.
namespace TcpDescriptor
{
    // The descriptor behind a connected handle; -1 when the system does not
    // confirm that it is connected to the peer SDL_net reports.
    int Find(TCPsocket socket);

    // A handle for a descriptor that the caller connected to `peer`; the
    // handle owns it from then on (SDLNet_TCP_Close closes it). Null, with
    // the descriptor closed, when the handle cannot be made safely.
    TCPsocket Adopt(int descriptor);
}
