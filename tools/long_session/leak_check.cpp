#include "leak_check.h"

#include "checker_end.h"

#include <dirent.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    const int PLANTED_BLOCKS = 4;

    // The planted blocks' addresses, kept only inverted: no word of memory
    // points at them, so that the checker must find them leaked.
    volatile std::uintptr_t gPlanted[PLANTED_BLOCKS];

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

    __attribute__((noinline)) void PlantLeak()
    {
        for (int i = 0; i < PLANTED_BLOCKS; ++i)
            gPlanted[i] = ~reinterpret_cast<std::uintptr_t>(std::malloc(static_cast<size_t>(40 + 24 * i)));
    }

    // Overwrites the stack below the caller, where the planting left the
    // blocks' addresses, which the checker would read as pointers to them.
    __attribute__((noinline)) void ClearStackBelow()
    {
        volatile char scratch[64 * 1024];
        for (size_t i = 0; i < sizeof(scratch); ++i)
            scratch[i] = 0;
    }

    // The child: the real check, its output on `report`; when it finds
    // nothing, the check of a planted leak, its output on `planted`.
    [[noreturn]] void CheckInChild(int report, int planted)
    {
        dup2(report, 2);
        if (__lsan_do_recoverable_leak_check())
            _exit(CheckerEnd::LEAKS_FOUND);
        dup2(planted, 2);
        PlantLeak();
        ClearStackBelow();
        _exit(__lsan_do_recoverable_leak_check() ? CheckerEnd::CLEAN : CheckerEnd::PLANTED_LEAK_UNSEEN);
    }

    std::string ReadBack(int file)
    {
        std::string text;
        char buffer[4096];
        lseek(file, 0, SEEK_SET);
        ssize_t got = 0;
        while ((got = read(file, buffer, sizeof(buffer))) > 0 || (got < 0 && errno == EINTR))
            text.append(buffer, got > 0 ? static_cast<size_t>(got) : 0);
        return text;
    }

    void WriteOut(const std::string& text)
    {
        for (size_t written = 0; written < text.size();)
        {
            const ssize_t wrote = write(2, text.data() + written, text.size() - written);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote <= 0)
                return;
            written += static_cast<size_t>(wrote);
        }
    }

    // One check in a child process; what went wrong is printed.
    LeakCheck::Result TryOnce(int attempt)
    {
        // What the checker writes is read back by the session: its report
        // is copied to the log, the planted leak's is read for a crash of
        // the checker only, and never shown.
        const int report = memfd_create("leak-check-report", 0);
        const int planted = memfd_create("leak-check-planted", 0);
        if (report < 0 || planted < 0)
        {
            std::printf("long session: the leak check could not run: no file for the checker's output (%s)\n",
                        std::strerror(errno));
            return LeakCheck::CHECKER_FAILED;
        }
        // The child leaves by _exit, which writes out nothing of the
        // parent's buffers: they are written once, here.
        std::cout.flush();
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0)
            CheckInChild(report, planted);
        int status = 0;
        if (child < 0)
        {
            std::printf("long session: the leak check could not run: no process for it (%s)\n", std::strerror(errno));
            close(report);
            close(planted);
            return LeakCheck::CHECKER_FAILED;
        }
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
        const std::string reported = ReadBack(report);
        const std::string plantedOutput = ReadBack(planted);
        close(report);
        close(planted);
        WriteOut(reported);
        const LeakCheck::Result result = CheckerEnd::Read(status, reported + plantedOutput);
        // The planted leak's check wrote something only if the real one
        // found nothing: what it wrote is shown when it failed, unless it
        // holds the planted leak's report.
        const bool whilePlanted = !plantedOutput.empty();
        const std::string when = whilePlanted ? " while it checked the leak planted for it" : "";
        if (whilePlanted && (result == LeakCheck::CHECKER_CRASHED || result == LeakCheck::CHECKER_FAILED) &&
            plantedOutput.find("ERROR: LeakSanitizer") == std::string::npos)
            WriteOut(plantedOutput);
        if (result == LeakCheck::CHECKER_CRASHED)
            std::printf("long session: the leak check could not run (try %d of %d): the leak checker's tracer "
                        "crashed%s, and the checker %s\n",
                        attempt, TRIES, when.c_str(), CheckerEnd::Describe(status).c_str());
        else if (result == LeakCheck::CHECKER_FAILED)
            std::printf("long session: the leak check could not run: the leak checker %s%s, with no crash of its "
                        "tracer\n",
                        CheckerEnd::Describe(status).c_str(), when.c_str());
        else if (result == LeakCheck::CHECK_OFF)
            std::printf("long session: the leak checker found nothing, and did not see the leak planted for it "
                        "either: it was switched off\n");
        return result;
    }
}

LeakCheck::Result LeakCheck::Run()
{
    if (!__lsan_do_recoverable_leak_check)
        return NOT_BUILT;
    // Any thread but this one would be missing from the child, and what
    // only its stack holds would look leaked.
    std::printf("long session: checking for leaks (%d thread(s) alive)\n", ThreadsAlive());
    Result result = CHECKER_CRASHED;
    for (int attempt = 1; attempt <= TRIES && result == CHECKER_CRASHED; ++attempt)
        result = TryOnce(attempt);
    std::fflush(stdout);
    return result;
}
