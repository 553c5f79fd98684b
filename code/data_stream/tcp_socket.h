#pragma once

#include <SDL/SDL_net.h>

#include <cstddef>
#include <functional>
#include <memory>

// Milliseconds from any fixed point, wrapping as SDL_GetTicks does. The
// network's time-outs read it; tests step one of their own instead of
// waiting.
typedef std::function<Uint32()> NetworkClock;

// One TCP socket of a network match over the system's own descriptor: a
// connection to the other computer, or the host's listening socket. Every
// call returns at once with what the system could do right then, so that a
// frame of the game never waits on the network; only WaitUntil waits, for
// as long as its caller says, and the game's frames never call it.
//
// Addresses are in the form that SDLNet_ResolveHost gives (host and port in
// network byte order), which is how the player's typed address is looked up.
class TcpSocket
{
public:
    enum ConnectState
    {
        CONNECTING,
        CONNECTED,
        FAILED
    };

    enum Readiness
    {
        READABLE,
        WRITABLE
    };

    // Starts a connection to the address; GetConnectState tells when it
    // stands. Null when the system refuses to start it at all.
    static std::unique_ptr<TcpSocket> Connect(const IPaddress& address);
    // Takes connections at the address (host 0: every address of this
    // computer); null when the address cannot be had, for instance when
    // another program holds the port.
    static std::unique_ptr<TcpSocket> Listen(const IPaddress& address);

    ~TcpSocket();

    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // After Connect: whether the connection stands yet, or failed. Sockets
    // made by Accept are connected from the start.
    ConnectState GetConnectState();

    // After Listen: the first connection that came in, or null when none is
    // waiting.
    std::unique_ptr<TcpSocket> Accept();

    // How many bytes the connection took: 0 when it takes none now (the
    // other computer is not reading), -1 when it is broken.
    long Send(const char* data, size_t length);
    // How many bytes arrived: 0 when none are waiting, -1 when the other
    // computer closed the connection or it broke.
    long Receive(char* data, size_t length);
    // Why the last Send or Receive gave -1, in words.
    const char* GetLastError() const;

    // Waits at most the time given until the socket is readable (data or
    // the end of the connection) or writable; false when the time ran out.
    bool WaitUntil(Readiness readiness, int milliseconds) const;

    // The address of this end and of the other; false when the system
    // cannot tell.
    bool GetLocalAddress(IPaddress& address) const;
    bool GetPeerAddress(IPaddress& address) const;

private:
    TcpSocket(int descriptor, ConnectState state);

    // Runs a send or a receive of the system (again when a signal broke it
    // off): the bytes moved, 0 when none can move now, -1 with the error
    // kept when the connection is broken.
    template <typename SystemCall>
    long Transfer(SystemCall call);

    int mDescriptor;
    ConnectState mConnectState;
    int mLastError;
};
