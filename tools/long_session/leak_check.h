#pragma once

// LeakSanitizer's check, run by the session at its end instead of at the
// program's exit, so that a failure of the checker itself can be told from
// a leak, and tried again.
//
// The checker stops every thread with a tracer of its own and reads their
// memory; now and then (seen once at the end of a clean 40-minute run, not
// made to happen again in thousands of checks) that tracer crashes, and the
// process ends with the status of a sanitizer report and no report. So the
// check runs once nothing but the main thread is left (after the program's
// shut-down and the watchdog's end), in a child process forked for it: a
// copy of the session as it ends, which may crash without taking the
// session along. A child that ends in any other way than "clean" or
// "leaks" (its report printed) is tried again, a few times.
class LeakCheck
{
public:
    enum Result
    {
        CLEAN,
        // LeakSanitizer printed its report.
        LEAKS,
        // Every try ended with a failure of the checker itself.
        NOT_RUN,
        // A build without LeakSanitizer.
        NOT_BUILT
    };

    static Result Run();
};
