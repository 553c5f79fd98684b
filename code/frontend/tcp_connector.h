#pragma once

#include "data_stream/tcp_socket.h"

#include <memory>

// A TCP connection to a host, opened without waiting: each Step() only
// looks whether the connect has gone through, so the screen keeps drawing
// and its "Cancel" keeps working. A host that neither accepts nor refuses is
// given up after the time-out.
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
    TcpConnector(const IPaddress& address, int timeOutMs = TIME_OUT_MS, NetworkClock clock = SDL_GetTicks);

    Result Step();
    Result GetResult() const { return mResult; }

    // After CONNECTED: the connection; the caller owns it. Null once taken.
    std::unique_ptr<TcpSocket> TakeSocket();

private:
    std::unique_ptr<TcpSocket> mSocket;
    Result mResult;
    NetworkClock mClock;
    Uint32 mStartTicks;
    int mTimeOutMs;
};
