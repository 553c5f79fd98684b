/*
 * Checks CheckerEnd, which turns a leak-checking child's wait status and output into a
 * LeakCheck::Result, against a table of endings. The table's outputs are built from samples of the
 * checker's own messages. The file also checks the words CheckerEnd gives for a wait status.
 */
#include "checker_end.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

namespace
{
    // Builds a wait status as for a normal exit, with the code in bits 8 to 15 and zero below, so
    // Exited(1) is 256 and WIFEXITED holds for it.
    int Exited(int status)
    {
        return (status & 0xff) << 8;
    }

    // Builds a wait status as for an end by signal, with the signal number in the low 7 bits:
    // Killed(SIGSEGV) is 11.
    int Killed(int signal)
    {
        return signal & 0x7f;
    }

    // As the checker ends a process on a fatal error of its own, its tracer
    // having crashed or not (its thread log, log_threads=1, comes first).
    const std::string THREADS = "==4243==Processing thread 4242.\n"
                                "==4243==Stack at 0x7ffc54a44000-0x7ffc55244000 (SP = 0x7ffc55242290).\n";
    const std::string FATAL = "==4242==LeakSanitizer has encountered a fatal error.\n"
                              "==4242==HINT: For debugging, try setting environment variable "
                              "LSAN_OPTIONS=verbosity=1:log_threads=1\n"
                              "==4242==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)\n";
    const std::string TRACER_CRASHED =
        THREADS + "Tracer caught signal 11: addr=0x2c38 pc=0x55b2ca85909a sp=0x7f871845cd10\n" + FATAL;
    const std::string LEAKED = THREADS + "==4242==ERROR: LeakSanitizer: detected memory leaks\n\n"
                                         "Direct leak of 77 byte(s) in 1 object(s) allocated from:\n";

    TEST(LeakCheckEndTest, TheChildsEndTellsALeakACrashOfTheTracerAndEveryOtherFailureOfTheChecker)
    {
        struct Case
        {
            const char* what;
            int waitStatus;
            std::string output;
            LeakCheck::Result result;
        };
        // The cases trace the order Read keeps. The tracer's crash line gives CHECKER_CRASHED
        // whatever the exit code or signal. Without that line, a fatal error, an empty output, a
        // signal, or an exit code that is none of CheckerEnd's own all give CHECKER_FAILED.
        const Case cases[] = {
            {"nothing leaked", Exited(CheckerEnd::CLEAN), THREADS, LeakCheck::CLEAN},
            {"a leak", Exited(CheckerEnd::LEAKS_FOUND), LEAKED, LeakCheck::LEAKS},
            {"the planted leak unseen", Exited(CheckerEnd::PLANTED_LEAK_UNSEEN), "", LeakCheck::CHECK_OFF},
            {"the tracer's crash", Exited(1), TRACER_CRASHED, LeakCheck::CHECKER_CRASHED},
            {"the tracer's crash, with another exitcode", Exited(99), TRACER_CRASHED, LeakCheck::CHECKER_CRASHED},
            {"the tracer's crash while the planted leak was checked", Exited(1), THREADS + TRACER_CRASHED,
             LeakCheck::CHECKER_CRASHED},
            // Under ptrace the tracer cannot stop the threads: the same
            // fatal error and hints, without a crash.
            {"a fatal error without a crash", Exited(1), FATAL, LeakCheck::CHECKER_FAILED},
            {"a fatal error without a word", Exited(1), "", LeakCheck::CHECKER_FAILED},
            {"a signal", Killed(SIGSEGV), THREADS, LeakCheck::CHECKER_FAILED},
            {"a signal after the tracer's crash", Killed(SIGABRT), TRACER_CRASHED, LeakCheck::CHECKER_CRASHED},
            {"a clean status that is no status of the child", Exited(2), THREADS, LeakCheck::CHECKER_FAILED},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(c.result, CheckerEnd::Read(c.waitStatus, c.output));
        }
    }

    TEST(LeakCheckEndTest, TheChildsEndIsToldInWords)
    {
        EXPECT_EQ("ended with status 1", CheckerEnd::Describe(Exited(1)));
        EXPECT_EQ("was ended by signal 11", CheckerEnd::Describe(Killed(SIGSEGV)));
    }
}
