#pragma once

#include "support/screen/xvfb_server.h"

#include <cstdio>
#include <cstdlib>

// An X server of the benchmark program's own, for the benchmarks that draw:
// a global of this type starts it before the first benchmark and points
// the program's display at it, with the dummy sound driver. A program that
// cannot start it ends at once.
class BenchDisplay
{
public:
    BenchDisplay()
    {
        if (!mServer.IsRunning())
        {
            std::fprintf(stderr, "Xvfb could not be started\n");
            std::exit(1);
        }
        setenv("DISPLAY", mServer.GetDisplay().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

private:
    XvfbServer mServer;
};
