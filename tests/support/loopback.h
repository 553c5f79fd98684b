#pragma once

#include "data_stream/tcp_socket.h"

#include <SDL/SDL_net.h>

#include <cstddef>
#include <memory>

class SocketDataStream;

// Two TCP sockets connected to each other through 127.0.0.1, for tests of
// the socket stream and of network matches on one computer.
namespace Loopback
{
    // Keeps SDL_net started for its own lifetime (it looks up addresses).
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
        // IsConnected() tells whether it worked.
        SocketPair();
        ~SocketPair();
        SocketPair(const SocketPair&) = delete;
        SocketPair& operator=(const SocketPair&) = delete;

        bool IsConnected() const { return mHost && mGuest; }

        TcpSocket* Host() const { return mHost.get(); }
        TcpSocket* Guest() const { return mGuest.get(); }

        // Hands a socket over (to a SocketDataStream, which closes it).
        std::unique_ptr<TcpSocket> TakeHost();
        std::unique_ptr<TcpSocket> TakeGuest();

        // Closes one side now, to break the connection under the other.
        void CloseHost();
        void CloseGuest();

    private:
        std::unique_ptr<TcpSocket> mHost;
        std::unique_ptr<TcpSocket> mGuest;
    };

    // 127.0.0.1 at the port (0: one that the system picks for a listener).
    IPaddress Address(Uint16 port);

    // Sends all bytes, waiting (a few seconds at most) while the connection
    // takes none; false when the send came up short.
    bool SendAll(TcpSocket* socket, const void* data, int length);

    // Takes in what arrives on the stream, as its owner's next update would,
    // until `count` unread bytes are there (at most the stream's bound), or
    // until the other end's close is seen. A test waits for the bytes its
    // other end sent instead of sleeping a while in the hope that they came;
    // false only when they did not come within a few seconds.
    bool AwaitUnread(SocketDataStream& stream, size_t count);
    bool AwaitPeerClose(SocketDataStream& stream);
}
