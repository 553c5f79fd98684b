#pragma once

#include <SDL/SDL_net.h>

// Two TCP sockets connected to each other through 127.0.0.1, for tests of
// the socket stream and of network matches on one computer.
namespace Loopback
{
    // Keeps SDL_net started for its own lifetime.
    class NetSession
    {
    public:
        NetSession();
        ~NetSession();
        NetSession(const NetSession&) = delete;
        NetSession& operator=(const NetSession&) = delete;

        bool IsUp() const { return mUp; }

    private:
        bool mUp;
    };

    // A connected pair: the host side (accepted from a listening socket) and
    // the guest side (the one that connected). Sockets not taken are closed
    // with the pair.
    class SocketPair
    {
    public:
        // Needs a NetSession alive. IsConnected() tells whether it worked.
        SocketPair();
        ~SocketPair();
        SocketPair(const SocketPair&) = delete;
        SocketPair& operator=(const SocketPair&) = delete;

        bool IsConnected() const { return mHost && mGuest; }

        TCPsocket Host() const { return mHost; }
        TCPsocket Guest() const { return mGuest; }

        // Hands a socket over (to a SocketDataStream, which closes it).
        TCPsocket TakeHost();
        TCPsocket TakeGuest();

        // Closes one side now, to break the connection under the other.
        void CloseHost();
        void CloseGuest();

    private:
        TCPsocket mHost;
        TCPsocket mGuest;
    };

    // Sends all bytes on a raw socket; false when the send came up short.
    bool SendAll(TCPsocket socket, const void* data, int length);
}
