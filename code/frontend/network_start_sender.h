#pragma once

#include <SDL/SDL_net.h>

#include <cstddef>
#include <string>

// The host's sending of the start across frames: each Step() passes what
// the connection takes without waiting. It fails when the connection breaks
// or takes nothing for the time-out (a joining side that stopped reading).
class NetworkStartSender
{
public:
    enum Result
    {
        SENDING,
        SENT,
        FAILED
    };

    static const int TIME_OUT_MS = 10000;

    // The connection stays the caller's.
    NetworkStartSender(TCPsocket socket, const std::string& bytes, int timeOutMs = TIME_OUT_MS);

    Result Step();
    Result GetResult() const { return mResult; }

private:
    int mDescriptor;
    std::string mBytes;
    size_t mSent;
    Result mResult;
    Uint32 mLastProgressTicks;
    int mTimeOutMs;
};
