/*
 * Connects two TCP sockets to each other on the loopback and waits on them with a time bound
 * instead of sleeping. SocketPair's constructor listens on a port the system picks, connects a
 * guest to it and accepts the host; it keeps both only when every step succeeds within the guard,
 * and otherwise leaves both empty. SendAll repeats partial sends. AwaitUnread and AwaitPeerClose
 * share PumpUntil, which pumps the stream, tests its condition and waits for more bytes until the
 * deadline passes.
 */
#include "support/loopback.h"

#include "data_stream/socket_data_stream.h"

#include <SDL.h>
#include <arpa/inet.h>

namespace
{
    // Only a guard against a test that would otherwise hang: on the
    // loopback everything here happens at once.
    const int WAIT_MS = 5000;

    // Pumps the stream until `arrived` says yes; false when it does not
    // within the guard, or when nothing more can come.
    template <typename Arrived>
    bool PumpUntil(SocketDataStream& stream, Arrived arrived)
    {
        // The difference is taken in unsigned ticks and then cast, so an overrun comes out
        // negative: with a deadline of 3000 and ticks at 3100 it gives -100.
        const Uint32 deadline = SDL_GetTicks() + static_cast<Uint32>(WAIT_MS);
        for (;;)
        {
            stream.Pump();
            // The condition is tested before the close and the deadline, so bytes that came in
            // with the close still count as arrived.
            if (arrived())
                return true;
            const int remainingMs = static_cast<int>(deadline - SDL_GetTicks());
            if (!stream.IsGood() || stream.HasPeerClosed() || remainingMs <= 0)
                return false;
            // Waits only for the time that is left, so all the rounds together stay within
            // WAIT_MS.
            stream.WaitForBytes(remainingMs);
        }
    }
}

namespace Loopback
{
    IPaddress Address(Uint16 port)
    {
        IPaddress address;
        address.host = htonl(INADDR_LOOPBACK);
        address.port = htons(port);
        return address;
    }

    // SDLNet_Init returns 0 on success; mUp remembers that, so the destructor quits only a library
    // it started.
    NetSession::NetSession() : mUp(SDLNet_Init() == 0)
    {
    }

    NetSession::~NetSession()
    {
        if (mUp)
            SDLNet_Quit();
    }

    SocketPair::SocketPair()
    {
        // Port 0: the system picks a free one, so that tests running at the
        // same time never meet.
        std::unique_ptr<TcpSocket> server = TcpSocket::Listen(Address(0));
        // The listener's local address carries the port the system picked, and the guest connects
        // to that.
        IPaddress address;
        if (!server || !server->GetLocalAddress(address))
            return;
        std::unique_ptr<TcpSocket> guest = TcpSocket::Connect(address);
        // Waits until the listener is readable, which means a connection is pending, before
        // calling Accept.
        if (!guest || !server->WaitUntil(TcpSocket::READABLE, WAIT_MS))
            return;
        mHost = server->Accept();
        // The guest's connect is kept only after it turns writable and reports CONNECTED.
        if (!mHost || !guest->WaitUntil(TcpSocket::WRITABLE, WAIT_MS) ||
            guest->GetConnectState() != TcpSocket::CONNECTED)
        {
            // Drops the accepted host so that no half pair remains; the local guest is closed on
            // return.
            mHost.reset();
            return;
        }
        // The guest is moved in last, so any earlier return leaves mGuest empty and IsConnected
        // false.
        mGuest = std::move(guest);
    }

    SocketPair::~SocketPair() = default;

    std::unique_ptr<TcpSocket> SocketPair::TakeHost()
    {
        return std::move(mHost);
    }

    std::unique_ptr<TcpSocket> SocketPair::TakeGuest()
    {
        return std::move(mGuest);
    }

    void SocketPair::CloseHost()
    {
        mHost.reset();
    }

    void SocketPair::CloseGuest()
    {
        mGuest.reset();
    }

    bool SendAll(TcpSocket* socket, const void* data, int length)
    {
        const char* bytes = static_cast<const char*>(data);
        long sent = 0;
        while (sent < length)
        {
            const long now = socket->Send(bytes + sent, static_cast<size_t>(length - sent));
            // A send that takes nothing waits for room; a negative result or a timed-out wait ends
            // the loop, and the bytes already sent stay sent.
            if (now < 0 || (now == 0 && !socket->WaitUntil(TcpSocket::WRITABLE, WAIT_MS)))
                return false;
            sent += now;
        }
        return true;
    }

    bool AwaitUnread(SocketDataStream& stream, size_t count)
    {
        return PumpUntil(stream, [&] { return stream.GetUnreadCount() >= count; });
    }

    bool AwaitPeerClose(SocketDataStream& stream)
    {
        return PumpUntil(stream, [&] { return stream.HasPeerClosed(); });
    }
}
