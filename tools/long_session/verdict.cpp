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

int Verdict(const std::vector<PlayDriver::ProblemNote>& problems, bool lostItsWay)
{
    if (!problems.empty())
    {
        std::printf("long session: %zu problem(s):\n", problems.size());
        for (const PlayDriver::ProblemNote& problem : problems)
            std::printf("  [%5lds f%7ld] %s (screenshot %s)\n", problem.seconds, problem.frame, problem.what.c_str(),
                        problem.screenshot.c_str());
    }
    if (lostItsWay)
        return Fail(ExitStatus::LOST_ITS_WAY, "it lost its way and put up a main menu by hand");
    if (!problems.empty())
        return Fail(ExitStatus::PROBLEMS, "the game did not do what the session asked, as listed above");
    std::printf("long session: done\n");
    return ExitStatus::DONE;
}
