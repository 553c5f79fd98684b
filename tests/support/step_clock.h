#pragma once

#include "data_stream/tcp_socket.h"

// A millisecond clock for the network's time-outs that moves only when the
// test moves it, so that a test of a time-out counts frames instead of
// waiting, and comes out the same on a fast machine and a slow one.
class StepClock
{
public:
    // The clock to hand to a stream or a screen; it reads this one, which
    // must outlive it.
    NetworkClock Get()
    {
        return [this] { return mNow; };
    }

    Uint32 Now() const { return mNow; }
    void Advance(Uint32 milliseconds) { mNow += milliseconds; }

private:
    // Not at zero, so that nothing can pass for a clock never read.
    Uint32 mNow = 100000;
};
