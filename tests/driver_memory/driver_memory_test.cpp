#include "support/sanitizer_build.h"
#include "support/screen/screen_test.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
    // A line of memcheck's own without its "==<process id>== " or
    // "--<process id>-- " start.
    std::string WithoutProcessId(const std::string& line)
    {
        if (line.rfind("==", 0) != 0 && line.rfind("--", 0) != 0)
            return line;
        const size_t end = line.find(line.substr(0, 2) + " ", 2);
        return end == std::string::npos ? "" : line.substr(end + 3);
    }

    // Empty when memcheck read the program's debug information and ran it
    // to its end, which it closes with its error summary whatever the
    // program did; otherwise memcheck's own complaint in one line. Debug
    // information that it cannot read makes it give up on a large program,
    // and only warn on a small one, whose reports would then lack their
    // source lines.
    std::string MemcheckCouldNotCheck(const std::string& errors)
    {
        std::istringstream lines(errors);
        std::string line;
        std::string complaint;
        while (std::getline(lines, line))
        {
            line = WithoutProcessId(line);
            const bool own = line.rfind("valgrind:", 0) == 0 || line.rfind("Valgrind:", 0) == 0;
            if (own && line.find("Giving up") == std::string::npos)
                complaint = line;
        }
        if (errors.find("ERROR SUMMARY:") == std::string::npos)
            return complaint.empty() ? "memcheck ended before its summary" : complaint;
        if (errors.find("Serious error when reading debug info") != std::string::npos)
            return "it could not read the program's debug information";
        return "";
    }

    // What follows the start of a line of the output up to the line's end;
    // empty without such a line.
    std::string ValueAfter(const std::string& output, const std::string& start)
    {
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line))
        {
            if (line.rfind(start, 0) == 0)
                return line.substr(start.size());
        }
        return "";
    }
}

// The drawing code must never lead the OpenGL driver to touch memory it
// has freed: such a fault damages the heap out of sight and crashes the
// game much later, inside an allocation far from its cause. Seen with
// Mesa's software renderer, which kept reading memory it had freed while
// it took an ARB fragment program, on every draw through it. The sanitizers
// do not see into the driver; memcheck does, and this test runs the drawing
// under it with the driver the machine has.
TEST(DriverMemoryTest, DrawingLeadsTheDriverToNoFreedOrUnownedMemory)
{
#ifdef CORVELLAN_ADDRESS_SANITIZER
    GTEST_SKIP() << "memcheck cannot run a program built with AddressSanitizer";
#endif
    const std::string folder = TestPaths::MakeScratchFolder("driver-memory");
    // Too large for the atlas, and small enough for it.
    Picture large(300, 200);
    large.FillRect(0, 0, 300, 200, 200, 40, 40);
    Picture small(32, 32);
    small.FillRect(0, 0, 32, 32, 40, 200, 40);
    ASSERT_TRUE(large.SavePng(folder + "/large.png"));
    ASSERT_TRUE(small.SavePng(folder + "/small.png"));

    // In the game's folder, for its font. Freed memory is held back from
    // reuse for the whole run, so that a read of it is seen however late it
    // comes: memory given out again would pass for the new owner's. Only
    // where a read or write lands matters here, not whether the bytes were
    // ever set: leaving that second tracking out takes a third off the run.
    ScreenProgram program({VALGRIND_PROGRAM,
                           {"--error-exitcode=97", "--undef-value-errors=no", "--num-callers=30",
                            "--freelist-vol=2000000000",
                            "--freelist-big-blocks=0", "--suppressions=" MEMCHECK_SUPPRESSIONS,
                            DRAWING_PROGRAM, folder + "/large.png", folder + "/small.png"},
                           {},
                           TestPaths::Built("")});
    ASSERT_TRUE(program.IsStarted());
    ASSERT_TRUE(program.WaitForExit(600000));
    const std::string errors = program.GetErrorOutput();
    const std::string notRun = MemcheckCouldNotCheck(errors);
    if (!notRun.empty())
        FAIL() << "memcheck could not check the drawing program (status " << program.GetExitStatus()
               << "): " << notRun;
    EXPECT_EQ(0, program.GetExitStatus()) << errors;
    EXPECT_EQ(std::string::npos, errors.find("Invalid ")) << errors;

    // It drew, and said which way: the fixed environment draws the same
    // pixels as the copying shader, so only the drawing program's count of
    // the draws through the shader tells that the shader, and the driver's
    // code behind it, ran under memcheck.
    const std::string output = program.GetOutput();
    const std::string offered = ValueAfter(output, "shaders offered: ");
    const std::string copyingDraws = ValueAfter(output, "copying draws: ");
    const std::string expected = "pixel 10 10 200 40 40\n"
                                 "pixel 310 10 40 200 40\n"
                                 "pixel 10 210 200 20 20\n"
                                 "shaders offered: " + offered + "\n"
                                 "copying draws: " + copyingDraws + "\n"
                                 "drawn\n";
    EXPECT_EQ(expected, output);
    ASSERT_TRUE(offered == "yes" || offered == "no") << output;
    ASSERT_TRUE(!copyingDraws.empty() && copyingDraws.find_first_not_of("0123456789") == std::string::npos)
        << output;
    const unsigned long draws = std::stoul(copyingDraws);
    if (offered == "yes")
    {
        EXPECT_GT(draws, 0u) << "the driver offers shaders (OpenGL 2 with its shading language), yet no picture "
                                "went through the copying shader of PictureShading: the drawing ran through the "
                                "fixed pipeline only, and its shader went unchecked";
    }
    else
    {
        EXPECT_EQ(0u, draws) << "the copying shader drew on a driver without shaders";
    }
}
