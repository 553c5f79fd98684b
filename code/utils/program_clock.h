#pragma once

// The millisecond clock that what moves on screen by itself follows
// (pulsing texts, the waving flag): SDL's, or in the fixed-step mode of test
// runs the time of the frames stepped so far, so that such a run shows the
// same whatever the machine's speed.
namespace ProgramClock
{
    typedef unsigned int (*Source)();

    // Milliseconds since some start, wrapping around at 2^32.
    unsigned int GetTicks();
    // Null: SDL's clock again.
    void SetSource(Source source);
}
