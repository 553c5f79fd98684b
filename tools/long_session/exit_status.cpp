/*
 * Keeps one table of every exit status with its meaning, built on first use, and formats it into
 * the lines that --help prints.
 */
#include "exit_status.h"

#include <iomanip>
#include <sstream>

namespace ExitStatus
{
    const std::vector<Meaning>& All()
    {
        // The order follows the status numbers, 0 to 11 without 8, which is the script's own. The
        // static table is built on the first call and then shared by every later call.
        static const std::vector<Meaning> all = {
            {DONE, "done: it played its time, the game did all it was asked, and the leak check found no leaks"},
            {SANITIZER_REPORT, "a sanitizer reported a fault, or the leak check found leaks (the report is in the "
                               "log)"},
            {USAGE, "a wrong command line (nothing was played)"},
            {HANG, "the program stood still (the log has the main thread's stack)"},
            {PROBLEMS, "the game did not do what the session asked (the problems are listed)"},
            {LOST_ITS_WAY, "the session lost its way and put up a main menu by hand"},
            {NOT_STARTED, "the X server or the program's start-up failed"},
            {LEAK_CHECKER_CRASHED, "the leak check could not run: the leak checker's tracer crashed on every try "
                                   "(nothing else was reported)"},
            {LEAK_CHECKER_FAILED, "the leak check could not run: the leak checker failed otherwise, as under "
                                  "ptrace (nothing else was reported)"},
            {LEAK_CHECK_OFF, "the leak check was off: detect_leaks=0, or no LeakSanitizer in the build (nothing "
                             "else was reported)"},
            {ENDED_BY_ITSELF, "the program ended by itself before its verdict, with no sanitizer report (something "
                              "called exit())"},
        };
        return all;
    }

    std::string UsageLines()
    {
        std::ostringstream lines;
        for (const Meaning& meaning : All())
            lines << "  " << std::left << std::setw(4) << meaning.status << meaning.text << "\n";
        return lines.str();
    }
}
