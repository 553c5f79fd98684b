#pragma once

// How a long session ends. Each way of failing has a status of its own, so
// that tools/long_session.sh (and whoever reruns a seed) can say what went
// wrong without reading the log; --help lists them.
namespace ExitStatus
{
    // Played to the end of its time; the game did everything asked of it.
    const int DONE = 0;
    // The sanitizers' own status: AddressSanitizer, UndefinedBehaviorSanitizer
    // or LeakSanitizer reported a fault, whose report is in the log. The
    // session never ends with it by itself.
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
    // Nothing was reported, but the leak check at the end could not run:
    // LeakSanitizer itself failed (leak_check.h).
    const int LEAK_CHECK_NOT_RUN = 7;
}
