#pragma once

#include <string>
#include <vector>

// How a long session ends. Each way of ending has a status of its own, so
// that tools/long_session.sh (and whoever reruns a seed) can say what went
// wrong without reading the log. ALL lists them with their meaning, which
// --help prints and the script's usage text repeats word for word (8, 124
// and 128 + N are the script's own).
namespace ExitStatus
{
    // Played to the end of its time; the game did everything asked of it,
    // and the leak check found no leaks.
    const int DONE = 0;
    // A sanitizer's report is in the log: AddressSanitizer or
    // UndefinedBehaviorSanitizer ended the program with it, or the
    // session's own leak check found leaks and printed LeakSanitizer's
    // report. Nothing else ends the session with it: an exit() of anything
    // else before the verdict ends it with ENDED_BY_ITSELF.
    const int SANITIZER_REPORT = 1;
    // The command line was wrong; nothing was played.
    const int USAGE = 2;
    // The program stood still; the main thread's stack is in the log.
    const int HANG = 3;
    // The game did not do what a step asked of it: the problems are listed
    // at the end, each with its time, frame and screenshot.
    const int PROBLEMS = 4;
    // The session could not find its way back to the main menu and put one
    // up by hand, which no player can do: what it played after that is not
    // what the game can reach. Its problems are listed too.
    const int LOST_ITS_WAY = 5;
    // The X server or the program's start-up failed; nothing was played.
    const int NOT_STARTED = 6;
    // Nothing else was reported, but the leak check could not run: the
    // checker's tracer crashed on every try, the known fault of
    // LeakSanitizer's runtime (leak_check.h).
    const int LEAK_CHECKER_CRASHED = 7;
    // Nothing else was reported, but the leak checker failed in another way
    // (a fatal error of its own without its tracer's crash, as under
    // ptrace): leaks were not looked for.
    const int LEAK_CHECKER_FAILED = 9;
    // Nothing else was reported, but the leak check was off: switched off
    // by the environment (detect_leaks=0), as the checker did not see a
    // leak planted for it, or missing from a build without LeakSanitizer.
    const int LEAK_CHECK_OFF = 10;
    // Something in the process called exit() before the session gave its
    // verdict (Xlib does on losing its display): no sanitizer report, no
    // verdict of the session's (EndGuard).
    const int ENDED_BY_ITSELF = 11;

    struct Meaning
    {
        int status;
        const char* text;
    };
    // Every status the program ends with, in order.
    const std::vector<Meaning>& All();
    // The lines that --help prints for them: "  N  meaning".
    std::string UsageLines();
}
