#pragma once

#include <SDL/SDL_net.h>

// A TCP connection to a host, opened without waiting: the connect runs on a
// non-blocking socket and each Step() only looks whether it has gone
// through, so the screen keeps drawing and its "Cancel" keeps working. A
// host that neither accepts nor refuses is given up after the time-out.
class TcpConnector
{
public:
    enum Result
    {
        CONNECTING,
        CONNECTED,
        FAILED
    };

    static const int TIME_OUT_MS = 10000;

    // The address as SDLNet_ResolveHost gives it (network byte order).
    TcpConnector(const IPaddress& address, int timeOutMs = TIME_OUT_MS);
    // Closes a connection that was not taken.
    ~TcpConnector();

    Result Step();
    Result GetResult() const { return mResult; }

    // After CONNECTED: the connection as an SDL_net socket, blocking as
    // SDL_net's own; the caller owns it. Null once taken.
    TCPsocket TakeSocket();

private:
    TcpConnector(const TcpConnector&) = delete;
    TcpConnector& operator=(const TcpConnector&) = delete;

    void Finish();
    void Fail();

    int mDescriptor;
    TCPsocket mSocket;
    Result mResult;
    Uint32 mStartTicks;
    int mTimeOutMs;
};
