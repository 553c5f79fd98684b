#include "data_stream/tcp_descriptor.h"

#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
    // The fields of SDL_net 1.2's TCP handle, in its order.
    struct SdlNetTcpSocketLayout
    {
        int ready;
        int channel;
        IPaddress remoteAddress;
        IPaddress localAddress;
        int sflag;
    };

    bool GetAddress(int descriptor, bool peer, IPaddress& address)
    {
        sockaddr_in system;
        std::memset(&system, 0, sizeof(system));
        socklen_t length = sizeof(system);
        const int result = peer ? getpeername(descriptor, reinterpret_cast<sockaddr*>(&system), &length)
                                : getsockname(descriptor, reinterpret_cast<sockaddr*>(&system), &length);
        if (result != 0 || length != sizeof(system) || system.sin_family != AF_INET)
            return false;
        // SDL_net keeps both in network byte order, as the system does.
        address.host = system.sin_addr.s_addr;
        address.port = system.sin_port;
        return true;
    }
}

int TcpDescriptor::Find(TCPsocket socket)
{
    const IPaddress* peer = SDLNet_TCP_GetPeerAddress(socket);
    if (!peer)
        return -1;
    const int descriptor = reinterpret_cast<const SdlNetTcpSocketLayout*>(socket)->channel;
    IPaddress system;
    if (descriptor < 0 || !GetAddress(descriptor, true, system) || system.host != peer->host ||
        system.port != peer->port)
        return -1;
    return descriptor;
}

TCPsocket TcpDescriptor::Adopt(int descriptor)
{
    // SDL_net frees its handles with free(): the handle must come from malloc.
    SdlNetTcpSocketLayout* layout = static_cast<SdlNetTcpSocketLayout*>(std::calloc(1, sizeof(SdlNetTcpSocketLayout)));
    if (!layout || !GetAddress(descriptor, true, layout->remoteAddress) ||
        !GetAddress(descriptor, false, layout->localAddress))
    {
        std::free(layout);
        close(descriptor);
        return nullptr;
    }
    layout->channel = descriptor;
    layout->sflag = 0;
    TCPsocket socket = reinterpret_cast<TCPsocket>(layout);
    // SDL_net must see the peer where we put it, and the descriptor must be
    // the one we gave, or the layout is not the one assumed here.
    if (SDLNet_TCP_GetPeerAddress(socket) != &layout->remoteAddress || Find(socket) != descriptor)
    {
        std::free(layout);
        close(descriptor);
        return nullptr;
    }
    return socket;
}
