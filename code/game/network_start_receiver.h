#pragma once

#include "game/network_start_reader.h"

#include <SDL/SDL.h>

class Game;
class SocketDataStream;

// The joining side's receipt of the host's start (seed and match) over its
// connection, a step at a time: each Step() takes what has arrived without
// waiting and tries the start again. It fails when the host closes the
// connection, sends something that is not a start, or has not sent it whole
// within the stream's time-out, counted from the first step (the host sends
// at once): a host that sends slowly keeps the joining side no longer than
// one that sends nothing.
class NetworkStartReceiver
{
public:
    enum Result
    {
        RECEIVING,
        COMPLETE,
        FAILED
    };

    // Reads from the stream, which stays the caller's until TakeGame.
    explicit NetworkStartReceiver(SocketDataStream& stream);
    ~NetworkStartReceiver();

    Result Step();
    Result GetResult() const { return mResult; }
    // While receiving: how long the start may still take.
    int GetTimeLeft() const;

    // After COMPLETE: the match, playing over the stream, which it owns from
    // now on, with the bytes that came after the start waiting there. The
    // caller owns the match.
    Game* TakeGame();

private:
    NetworkStartReceiver(const NetworkStartReceiver&) = delete;
    NetworkStartReceiver& operator=(const NetworkStartReceiver&) = delete;

    SocketDataStream& mStream;
    NetworkStartReader mReader;
    Result mResult;
    Uint32 mStartTicks;
};
