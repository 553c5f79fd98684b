#pragma once

// LeakSanitizer's check, run by the session at its end instead of at the
// program's exit, so that a failure of the checker itself can be told from
// a leak, and a check that was switched off from a clean one.
//
// The checker stops every thread with a tracer of its own and reads their
// stacks and thread-local storage. Now and then that tracer crashes, and the
// process ends with the status of a sanitizer report and no report: once at
// the end of a clean 40-minute session, and once at the end of a sanitizer
// test program, where the checker's thread log showed it reading the main
// thread's dynamic thread-local storage (the blocks of the libraries loaded
// at run time, such as the OpenGL driver) through a record of its own that
// pointed at no memory. Thousands of checks in a row in other sessions never
// crashed, and that test program passed when run again: as far as seen, the
// fault lies in what a process has recorded, not in the moment of a check.
//
// So the check runs once nothing but the main thread is left (after the
// program's shut-down and the watchdog's end), in a child process forked
// for it: a copy of the session as it ends, which may crash without taking
// the session along, which then says so. The copy is tried again, in case a
// failure came from the moment after all; a wrong record is copied too, and
// then every try fails alike. The checker logs each thread's memory that it
// reads, so that the log of a failure shows where.
//
// The checker has other fatal errors than its tracer's crash (it cannot
// stop the threads of a process under ptrace, for one), each told as such
// and not tried again. And the caller's environment can switch the checker
// off (detect_leaks=0), when it finds nothing whatever leaked: so a clean
// check is followed, in the same child, by a check of a leak planted for
// it, whose report goes nowhere; a checker that does not see it was off.
class LeakCheck
{
public:
    enum Result
    {
        CLEAN,
        // LeakSanitizer printed its report.
        LEAKS,
        // The checker's tracer crashed on every try.
        CHECKER_CRASHED,
        // The checker failed with another fatal error of its own.
        CHECKER_FAILED,
        // The checker did not see the planted leak.
        CHECK_OFF,
        // A build without LeakSanitizer.
        NOT_BUILT
    };

    static Result Run();
};
