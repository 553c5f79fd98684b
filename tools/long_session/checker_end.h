#pragma once

#include "leak_check.h"

#include <string>

// How the child process of a leak check (LeakCheck) ended, read from its
// wait status and from what it wrote on its standard error: the checker's
// own messages, and its report.
namespace CheckerEnd
{
    // The statuses with which the child ends by itself: none is the status
    // with which a fatal error of the checker ends a process (the
    // sanitizers' exitcode, 1 by default).
    const int CLEAN = 0;
    const int LEAKS_FOUND = 23;
    const int PLANTED_LEAK_UNSEEN = 24;

    // A crash of the checker's tracer: it ends the child through the
    // checker's fatal error, with this line before it.
    const char TRACER_CRASH[] = "Tracer caught signal";

    LeakCheck::Result Read(int waitStatus, const std::string& checkerOutput);
    // The child's end in words: "ended with status N" or "was ended by
    // signal N".
    std::string Describe(int waitStatus);
}
