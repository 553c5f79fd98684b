#include "verdict.h"

#include "exit_status.h"

#include <cstdio>

namespace
{
    int Fail(int status, const char* why)
    {
        std::printf("long session: FAILED with status %d (%s)\n", status, why);
        return status;
    }
}

int Verdict(const std::vector<PlayDriver::ProblemNote>& problems, bool lostItsWay, LeakCheck::Result leaks)
{
    if (!problems.empty())
    {
        std::printf("long session: %zu problem(s):\n", problems.size());
        for (const PlayDriver::ProblemNote& problem : problems)
            std::printf("  [%5lds f%7ld] %s (screenshot %s)\n", problem.seconds, problem.frame, problem.what.c_str(),
                        problem.screenshot.c_str());
    }
    if (leaks == LeakCheck::LEAKS)
        return Fail(ExitStatus::SANITIZER_REPORT, "LeakSanitizer found leaks: its report is above");
    if (leaks == LeakCheck::NOT_RUN && (lostItsWay || !problems.empty()))
        std::printf("long session: the leak check could not run either\n");
    if (lostItsWay)
        return Fail(ExitStatus::LOST_ITS_WAY, "it lost its way and put up a main menu by hand");
    if (!problems.empty())
        return Fail(ExitStatus::PROBLEMS, "the game did not do what the session asked, as listed above");
    if (leaks == LeakCheck::NOT_RUN)
        return Fail(ExitStatus::LEAK_CHECK_NOT_RUN,
                    "the leak check could not run: LeakSanitizer's checker itself failed on every try; "
                    "nothing else was reported");
    std::printf("long session: done\n");
    return ExitStatus::DONE;
}
