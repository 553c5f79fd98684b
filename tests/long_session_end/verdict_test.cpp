/*
 * Checks Verdict, which reads a SessionRecord, writes the session's report and last line to a
 * stream and gives the process status. It also checks that the shell script's help names every
 * ExitStatus in the program's own words. The table test traces each way of ending to its status
 * and last line, and the listing test checks the layout of the problem lines. The status test runs
 * tools/long_session.sh --help through a shell and compares it with ExitStatus::UsageLines() and
 * ExitStatus::All().
 */
#include "exit_status.h"
#include "verdict.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    std::string LastLine(const std::string& text)
    {
        // Gives the last line that is not empty, ignoring newlines at the end. For "a\nb\n\n", end
        // is 2 and start is 1, which gives "b". Text that is empty or only newlines gives an empty
        // string, and text without a newline is given whole.
        const size_t end = text.find_last_not_of('\n');
        if (end == std::string::npos)
            return std::string();
        const size_t start = text.rfind('\n', end);
        return text.substr(start == std::string::npos ? 0 : start + 1,
                           end - (start == std::string::npos ? 0 : start + 1) + 1);
    }

    const std::vector<ProblemNote> NONE;
    // Each note gives the time in seconds, the frame, the words and the screenshot, in that order,
    // as the listing test reads them back in "[   61s f   3200]".
    const std::vector<ProblemNote> TWO = {{61, 3200, "the deck did not open, but TurnInProgress", "shots/p-1.png"},
                                          {300, 17000, "End Turn (Return) in turn 1 of Hill 12 did not end the turn",
                                           "shots/p-2.png"}};

    const std::string DONE_LINE =
        "long session: done: played its 600 seconds, the game did all that was asked, and the leak check found no "
        "leaks";
    const std::string LEAKS_LINE =
        "long session: FAILED with status 1 (LeakSanitizer found leaks: its report is above)";
    const std::string PROBLEMS_LINE =
        "long session: FAILED with status 4 (the game did not do what the session asked, as listed above)";
    const std::string LOST_LINE = "long session: FAILED with status 5 (it lost its way and put up a main menu by hand)";

    TEST(LongSessionVerdictTest, EachWayOfEndingHasItsStatusAndItsLastLine)
    {
        struct Case
        {
            const char* what;
            const std::vector<ProblemNote>& problems;
            bool lostItsWay;
            LeakCheck::Result leaks;
            int status;
            std::string lastLine;
        };
        // The cases trace the order in which the verdict weighs a run. Leaks come first and give
        // 1, even with problems or a lost way. A lost way gives 5 over listed problems, and
        // problems give 4 whatever the leak check did. Only a run with none of these gets the leak
        // check's own status of 7, 9 or 10, and only a clean check with nothing else gives 0.
        const Case cases[] = {
            {"a clean run", NONE, false, LeakCheck::CLEAN, 0, DONE_LINE},
            {"leaks", NONE, false, LeakCheck::LEAKS, 1, LEAKS_LINE},
            {"leaks and problems", TWO, false, LeakCheck::LEAKS, 1, LEAKS_LINE},
            {"leaks in a run that lost its way", TWO, true, LeakCheck::LEAKS, 1, LEAKS_LINE},
            {"problems", TWO, false, LeakCheck::CLEAN, 4, PROBLEMS_LINE},
            {"problems and a crashed checker", TWO, false, LeakCheck::CHECKER_CRASHED, 4, PROBLEMS_LINE},
            {"problems and a checker switched off", TWO, false, LeakCheck::CHECK_OFF, 4, PROBLEMS_LINE},
            {"lost its way", TWO, true, LeakCheck::CLEAN, 5, LOST_LINE},
            {"lost its way, and a checker that failed", TWO, true, LeakCheck::CHECKER_FAILED, 5, LOST_LINE},
            {"a checker whose tracer crashed", NONE, false, LeakCheck::CHECKER_CRASHED, 7,
             "long session: FAILED with status 7 (the leak check could not run: the leak checker's tracer crashed on "
             "every try; nothing else was reported)"},
            {"a checker that failed otherwise", NONE, false, LeakCheck::CHECKER_FAILED, 9,
             "long session: FAILED with status 9 (the leak check could not run: the leak checker failed with a fatal "
             "error of its own (it does not work under ptrace, for one); nothing else was reported)"},
            {"a checker switched off", NONE, false, LeakCheck::CHECK_OFF, 10,
             "long session: FAILED with status 10 (the leak check was switched off: the checker did not see a leak "
             "planted for it (detect_leaks=0 in ASAN_OPTIONS or LSAN_OPTIONS?); nothing else was reported)"},
            {"a build without the checker", NONE, false, LeakCheck::NOT_BUILT, 10,
             "long session: FAILED with status 10 (the leak check was off: this build has no LeakSanitizer; nothing "
             "else was reported)"},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            std::ostringstream out;
            // SessionRecord takes the seconds played, the problems, whether the run lost its way
            // and the leak check's result; 600 is the length the done line repeats.
            EXPECT_EQ(c.status, Verdict(SessionRecord{600, c.problems, c.lostItsWay, c.leaks}, out));
            EXPECT_EQ(c.lastLine, LastLine(out.str()));
            // Every problem is listed, with its time, frame and screenshot.
            for (const ProblemNote& problem : c.problems)
                EXPECT_NE(std::string::npos, out.str().find(problem.what + " (screenshot " + problem.screenshot + ")"))
                    << out.str();
            // Whatever failed the run, a leak check that did not look for
            // leaks is named too.
            const bool named = out.str().find("leak check could not run") != std::string::npos ||
                               out.str().find("leak check was") != std::string::npos;
            // Any result other than CLEAN or LEAKS must be named in the report, even when another
            // failure sets the status, and CLEAN or LEAKS must not bring these words.
            EXPECT_EQ(c.leaks != LeakCheck::CLEAN && c.leaks != LeakCheck::LEAKS, named) << out.str();
        }
    }

    TEST(LongSessionVerdictTest, ProblemsAreListedWithTheirTimeAndFrame)
    {
        std::ostringstream out;
        Verdict(SessionRecord{600, TWO, false, LeakCheck::CLEAN}, out);
        // Seconds are padded to 5 columns and frames to 6, so 61 and 3200 line up under 300 and
        // 17000.
        EXPECT_NE(std::string::npos, out.str().find("long session: 2 problem(s):\n"
                                                    "  [   61s f   3200] the deck did not open"))
            << out.str();
        EXPECT_NE(std::string::npos, out.str().find("  [  300s f  17000] End Turn (Return)")) << out.str();
    }

    // The program's --help and the script's usage text list the same
    // statuses with the same words, and the verdicts above give each.
    TEST(LongSessionStatusTest, TheScriptListsEveryStatusOfTheProgramInItsWords)
    {
        // The script is run through sh from the source tree, so it need not be executable; all of
        // its output is read before pclose.
        FILE* help = popen(("sh " + TestPaths::Source("tools/long_session.sh") + " --help").c_str(), "r");
        ASSERT_NE(nullptr, help);
        std::string scriptHelp;
        char buffer[512];
        while (fgets(buffer, sizeof(buffer), help))
            scriptHelp += buffer;
        // pclose gives the shell's wait status, so 0 means the help ended with status 0.
        ASSERT_EQ(0, pclose(help));
        std::istringstream lines(ExitStatus::UsageLines());
        std::string line;
        while (std::getline(lines, line))
            EXPECT_NE(std::string::npos, scriptHelp.find("\n" + line + "\n")) << line << "\nnot in\n" << scriptHelp;
        // Every status of the program has its meaning, in order.
        const int statuses[] = {ExitStatus::DONE,
                                ExitStatus::SANITIZER_REPORT,
                                ExitStatus::USAGE,
                                ExitStatus::HANG,
                                ExitStatus::PROBLEMS,
                                ExitStatus::LOST_ITS_WAY,
                                ExitStatus::NOT_STARTED,
                                ExitStatus::LEAK_CHECKER_CRASHED,
                                ExitStatus::LEAK_CHECKER_FAILED,
                                ExitStatus::LEAK_CHECK_OFF,
                                ExitStatus::ENDED_BY_ITSELF};
        // The counts must match first, so the loop below cannot read past either list, and the
        // array fixes the order All() must keep.
        ASSERT_EQ(sizeof(statuses) / sizeof(statuses[0]), ExitStatus::All().size());
        for (size_t i = 0; i < ExitStatus::All().size(); ++i)
            EXPECT_EQ(statuses[i], ExitStatus::All()[i].status);
    }
}
