#pragma once

// The millisecond clock that paces the frames. The program uses SDL's; a
// test gives its own to replay any timing.
class FrameClock
{
public:
    virtual ~FrameClock();

    // Milliseconds since some start, wrapping around at 2^32.
    virtual unsigned int GetTicks();
    // Gives up the processor for at least ms milliseconds.
    virtual void Delay(unsigned int ms);
};
