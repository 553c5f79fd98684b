#include "leak_check.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

// Present in the sanitizer builds only.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

// The session runs the check itself (LeakCheck::Run); the one at exit would
// run it again, where a failure of the checker looks like a leak. With one
// thread left, the checker's log of what it reads is a few lines.
extern "C" const char* __lsan_default_options()
{
    return "leak_check_at_exit=0:log_threads=1";
}

namespace
{
    const int TRIES = 3;
    // The child's status when the checker found leaks: neither 0 nor the
    // status with which a failing checker ends the process.
    const int LEAKS_FOUND = 23;

    int ThreadsAlive()
    {
        int count = 0;
        if (DIR* tasks = opendir("/proc/self/task"))
        {
            while (const dirent* entry = readdir(tasks))
                count += entry->d_name[0] != '.';
            closedir(tasks);
        }
        return count;
    }

    std::string HowItEnded(int status)
    {
        if (WIFSIGNALED(status))
            return "was ended by signal " + std::to_string(WTERMSIG(status));
        return "ended with status " + std::to_string(WEXITSTATUS(status));
    }

    // One check in a child process: CLEAN, LEAKS, or NOT_RUN when the
    // child ended in any other way (what happened is printed).
    LeakCheck::Result TryOnce(int attempt)
    {
        // The child leaves by _exit, which writes out nothing of the
        // parent's buffers: they are written once, here.
        std::cout.flush();
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0)
            _exit(__lsan_do_recoverable_leak_check() ? LEAKS_FOUND : 0);
        int status = 0;
        if (child < 0)
        {
            std::printf("long session: no process for the leak check (try %d of %d)\n", attempt, TRIES);
            return LeakCheck::NOT_RUN;
        }
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return LeakCheck::CLEAN;
        if (WIFEXITED(status) && WEXITSTATUS(status) == LEAKS_FOUND)
            return LeakCheck::LEAKS;
        std::printf("long session: the leak check could not run (try %d of %d): the leak checker %s\n", attempt,
                    TRIES, HowItEnded(status).c_str());
        return LeakCheck::NOT_RUN;
    }
}

LeakCheck::Result LeakCheck::Run()
{
    if (!__lsan_do_recoverable_leak_check)
        return NOT_BUILT;
    // Any thread but this one would be missing from the child, and what
    // only its stack holds would look leaked.
    std::printf("long session: checking for leaks (%d thread(s) alive)\n", ThreadsAlive());
    Result result = NOT_RUN;
    for (int attempt = 1; attempt <= TRIES && result == NOT_RUN; ++attempt)
        result = TryOnce(attempt);
    std::fflush(stdout);
    return result;
}
