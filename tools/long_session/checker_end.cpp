/*
 * Turns how the leak check's child process ended, its wait status and the standard error it wrote,
 * into a LeakCheck result, and into words for the log.
 */
#include "checker_end.h"

#include <sys/wait.h>

namespace CheckerEnd
{
    LeakCheck::Result Read(int waitStatus, const std::string& checkerOutput)
    {
        if (WIFEXITED(waitStatus))
        {
            switch (WEXITSTATUS(waitStatus))
            {
            case CLEAN:
                return LeakCheck::CLEAN;
            case LEAKS_FOUND:
                return LeakCheck::LEAKS;
            case PLANTED_LEAK_UNSEEN:
                return LeakCheck::CHECK_OFF;
            default:
                break;
            }
        }
        // Any other end, whether another exit status or a signal, is sorted by the output: the
        // tracer's crash line means a crash that is worth another try, and without it the checker
        // failed some other way.
        return checkerOutput.find(TRACER_CRASH) != std::string::npos ? LeakCheck::CHECKER_CRASHED
                                                                     : LeakCheck::CHECKER_FAILED;
    }

    std::string Describe(int waitStatus)
    {
        if (WIFSIGNALED(waitStatus))
            return "was ended by signal " + std::to_string(WTERMSIG(waitStatus));
        return "ended with status " + std::to_string(WEXITSTATUS(waitStatus));
    }
}
