/*
 * Turns a finished session's record into the report that ends its output, and into the exit
 * status. Any problems are listed first. Then a single verdict line is chosen in a fixed order of
 * precedence: leaks, then losing its way, then problems, then a leak check that did not run, and
 * otherwise success.
 */
#include "verdict.h"

#include "exit_status.h"

#include <cstdio>
#include <string>

namespace
{
    // Every failing path of Verdict ends through here, so the FAILED line is the last one written
    // and its status is the one returned.
    int Fail(std::ostream& out, int status, const std::string& why)
    {
        out << "long session: FAILED with status " << status << " (" << why << ")\n";
        return status;
    }

    void ListProblems(const std::vector<ProblemNote>& problems, std::ostream& out)
    {
        out << "long session: " << problems.size() << " problem(s):\n";
        for (const ProblemNote& problem : problems)
        {
            char when[48];
            // Pads seconds to five and frames to seven columns so the problem texts line up, e.g.
            // 12 s at frame 3456 gives "  [   12s f   3456] "; a larger number only widens its
            // column.
            std::snprintf(when, sizeof(when), "  [%5lds f%7ld] ", problem.seconds, problem.frame);
            out << when << problem.what << " (screenshot " << problem.screenshot << ")\n";
        }
    }

    // Why leaks were not looked for; empty when they were.
    std::string LeaksNotLookedFor(LeakCheck::Result leaks)
    {
        switch (leaks)
        {
        case LeakCheck::CHECKER_CRASHED:
            return "the leak check could not run: the leak checker's tracer crashed on every try";
        case LeakCheck::CHECKER_FAILED:
            return "the leak check could not run: the leak checker failed with a fatal error of its own "
                   "(it does not work under ptrace, for one)";
        case LeakCheck::CHECK_OFF:
            return "the leak check was switched off: the checker did not see a leak planted for it "
                   "(detect_leaks=0 in ASAN_OPTIONS or LSAN_OPTIONS?)";
        case LeakCheck::NOT_BUILT:
            return "the leak check was off: this build has no LeakSanitizer";
        default:
            return std::string();
        }
    }

    // Only reached with a result that LeaksNotLookedFor names, so the default here covers
    // CHECK_OFF and NOT_BUILT, both reported as LEAK_CHECK_OFF.
    int LeakCheckStatus(LeakCheck::Result leaks)
    {
        switch (leaks)
        {
        case LeakCheck::CHECKER_CRASHED:
            return ExitStatus::LEAK_CHECKER_CRASHED;
        case LeakCheck::CHECKER_FAILED:
            return ExitStatus::LEAK_CHECKER_FAILED;
        default:
            return ExitStatus::LEAK_CHECK_OFF;
        }
    }
}

int Verdict(const SessionRecord& record, std::ostream& out)
{
    if (!record.problems.empty())
        ListProblems(record.problems, out);
    // A leak report wins even over listed problems and a lost session; those problems were still
    // printed above, ahead of this verdict.
    if (record.leaks == LeakCheck::LEAKS)
        return Fail(out, ExitStatus::SANITIZER_REPORT, "LeakSanitizer found leaks: its report is above");
    const std::string notLookedFor = LeaksNotLookedFor(record.leaks);
    // The skipped leak check is named as a side note only when another cause is about to fail the
    // run; with nothing else to report it becomes the verdict itself below.
    if (!notLookedFor.empty() && (record.lostItsWay || !record.problems.empty()))
        out << "long session: besides, " << notLookedFor << "\n";
    if (record.lostItsWay)
        return Fail(out, ExitStatus::LOST_ITS_WAY, "it lost its way and put up a main menu by hand");
    if (!record.problems.empty())
        return Fail(out, ExitStatus::PROBLEMS, "the game did not do what the session asked, as listed above");
    if (!notLookedFor.empty())
        return Fail(out, LeakCheckStatus(record.leaks), notLookedFor + "; nothing else was reported");
    // Reached only with no problems, no lost way and a leak check that ran and found nothing.
    out << "long session: done: played its " << record.seconds
        << " seconds, the game did all that was asked, and the leak check found no leaks\n";
    return ExitStatus::DONE;
}
