/*
 * Checks, each case in a forked child of its own, how EndGuard changes the way the program ends.
 * An exit while it is armed must turn into ExitStatus::ENDED_BY_ITSELF with GUARD_LINE on standard
 * error. An exit after Disarm must keep its own status, and in an AddressSanitizer build a
 * sanitizer report must keep both its status and its words. RunInChild gives each case its status
 * and its captured error output.
 */
#include "end_guard.h"
#include "exit_status.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The check is split over two #if lines because a preprocessor without __has_feature could not
// read __has_feature(...) in the same condition; GCC marks the sanitizer with __SANITIZE_ADDRESS__
// instead.
#define LONG_SESSION_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LONG_SESSION_TEST_ASAN 1
#endif

namespace
{
    struct ChildEnd
    {
        int status;
        std::string errors;
    };

    // Runs the code in a child process that ends with it: how it ended and
    // what it wrote on its standard error.
    ChildEnd RunInChild(const std::function<void()>& code)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return ChildEnd{-1, "no pipe"};
        const pid_t child = fork();
        if (child == 0)
        {
            close(pipeEnds[0]);
            dup2(pipeEnds[1], 2);
            code();
            // Should the code return, the child leaves at once through _exit, which skips exit
            // handlers and never goes back into the test runner's code.
            _exit(77);
        }
        // The parent must close its copy of the write end, because read gives 0 only once every
        // write end is closed; without this the loop below would wait forever after the child
        // ended.
        close(pipeEnds[1]);
        ChildEnd end{-1, std::string()};
        char buffer[4096];
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], buffer, sizeof(buffer))) != 0)
        {
            if (got > 0)
                end.errors.append(buffer, static_cast<size_t>(got));
            else if (errno != EINTR)
                break;
        }
        close(pipeEnds[0]);
        // The pipe is drained before waiting, so a child that writes much is not left blocked on a
        // full pipe; waitpid is retried only when a signal interrupted it.
        while (waitpid(child, &end.status, 0) < 0 && errno == EINTR)
        {
        }
        return end;
    }

    const char GUARD_LINE[] = "long session: the program ended by itself before the session's verdict";

    TEST(EndGuardTest, AnExitBeforeTheVerdictEndsWithAStatusOfItsOwnAndSaysSo)
    {
        // As Xlib ends the program on losing its display.
        const ChildEnd end = RunInChild([] {
            EndGuard::Arm();
            std::exit(1);
        });
        ASSERT_TRUE(WIFEXITED(end.status)) << end.errors;
        EXPECT_EQ(ExitStatus::ENDED_BY_ITSELF, WEXITSTATUS(end.status)) << end.errors;
        EXPECT_NE(std::string::npos, end.errors.find(GUARD_LINE)) << end.errors;
    }

    TEST(EndGuardTest, TheSessionsOwnEndKeepsItsStatus)
    {
        const ChildEnd end = RunInChild([] {
            EndGuard::Arm();
            EndGuard::Disarm();
            std::exit(ExitStatus::PROBLEMS);
        });
        ASSERT_TRUE(WIFEXITED(end.status)) << end.errors;
        EXPECT_EQ(ExitStatus::PROBLEMS, WEXITSTATUS(end.status)) << end.errors;
        EXPECT_EQ(std::string::npos, end.errors.find(GUARD_LINE)) << end.errors;
    }

    TEST(EndGuardTest, ASanitizersErrorExitKeepsItsStatusAndReport)
    {
#ifndef LONG_SESSION_TEST_ASAN
        GTEST_SKIP() << "a build without AddressSanitizer";
#else
        const ChildEnd end = RunInChild([] {
            EndGuard::Arm();
            // volatile keeps the compiler from dropping the write to freed memory, so the
            // sanitizer sees the use after free and ends the child with its report.
            char* volatile freed = new char[16];
            delete[] freed;
            freed[3] = 'x';
        });
        ASSERT_TRUE(WIFEXITED(end.status)) << end.errors;
        EXPECT_EQ(ExitStatus::SANITIZER_REPORT, WEXITSTATUS(end.status)) << end.errors;
        EXPECT_NE(std::string::npos, end.errors.find("ERROR: AddressSanitizer: heap-use-after-free")) << end.errors;
        EXPECT_EQ(std::string::npos, end.errors.find(GUARD_LINE)) << end.errors;
#endif
    }
}
