#pragma once

#include "game/network_start_reader.h"

#include <SDL/SDL_net.h>

#include <string>

class Game;

// The joining side's receipt of the host's start across frames: each Step()
// takes what has arrived without waiting and tries the start again. It
// fails when the host closes the connection or sends something that is not
// a start, or when nothing arrives for the time-out.
class NetworkStartReceiver
{
public:
    enum Result
    {
        RECEIVING,
        COMPLETE,
        FAILED
    };

    static const int TIME_OUT_MS = 10000;

    // Takes the connection; a failed or unfinished receipt closes it.
    NetworkStartReceiver(TCPsocket socket, int timeOutMs = TIME_OUT_MS);
    ~NetworkStartReceiver();

    Result Step();
    Result GetResult() const { return mResult; }

    // After COMPLETE: the match, playing over the connection, with the
    // bytes that came after the start waiting for it. The caller owns it.
    Game* TakeGame();

private:
    NetworkStartReceiver(const NetworkStartReceiver&) = delete;
    NetworkStartReceiver& operator=(const NetworkStartReceiver&) = delete;

    // What has arrived, at most a frame's share; false when the connection
    // broke or closed.
    bool ReceiveWaiting(std::string& bytes);

    TCPsocket mSocket;
    int mDescriptor;
    NetworkStartReader mReader;
    Result mResult;
    Uint32 mLastProgressTicks;
    int mTimeOutMs;
};
