/*
 * An exit handler, registered at most once, turns an unplanned exit() into ENDED_BY_ITSELF with a
 * line on standard error, but only while armed; Arm and Disarm just set the flag it reads.
 */
#include "end_guard.h"

#include "exit_status.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
    std::atomic<bool> gArmed(false);
    bool gRegistered = false;

    void EndedByItself()
    {
        if (!gArmed)
            return;
        std::fflush(stdout);
        const char line[] = "long session: the program ended by itself before the session's verdict, with no "
                            "sanitizer report: something in it called exit() (Xlib does on losing its display; "
                            "the lines above may tell)\n";
        (void)!write(2, line, sizeof(line) - 1);
        // _exit runs no further exit handlers, so this status is the one the process ends with.
        _exit(ExitStatus::ENDED_BY_ITSELF);
    }
}

namespace EndGuard
{
    void Arm()
    {
        // If atexit fails, gRegistered stays false, and a later Arm tries again.
        if (!gRegistered)
            gRegistered = std::atexit(EndedByItself) == 0;
        gArmed = true;
    }

    void Disarm()
    {
        gArmed = false;
    }
}
