// The runner of the screen tests' tools and programs: a run ends with the
// child's own status, a wait gives up at its time-out while the child goes
// on, and a child that never ends is stopped.
#include "support/screen/child_process.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
    // A minute, far more than any of the children below need to end, so a Wait that gives up
    // points at a child that never ended.
    const int LONG_ENOUGH_MS = 60000;

    struct EndCase
    {
        const char* name;
        std::vector<std::string> arguments;
        int status;
    };

    class ChildProcessEndTest : public ::testing::TestWithParam<EndCase>
    {
    };

    // A child killed by a signal reports 128 plus the signal's number, as a shell does. A program
    // that cannot be found reports 127 while Start still succeeds.
    const EndCase END_CASES[] = {
        {"Success", {"/bin/true"}, 0},
        {"OwnStatus", {"/bin/sh", "-c", "exit 3"}, 3},
        {"KilledBySignal", {"/bin/sh", "-c", "kill -9 $$"}, 128 + SIGKILL},
        {"NoSuchProgram", {"/nonexistent/program"}, 127},
    };
}

TEST_P(ChildProcessEndTest, WaitReturnsWhenTheChildEndsWithItsStatus)
{
    ChildProcess child;
    ChildProcess::Options options;
    options.arguments = GetParam().arguments;
    ASSERT_TRUE(child.Start(options));
    ASSERT_TRUE(child.Wait(LONG_ENOUGH_MS));
    EXPECT_EQ(child.GetExitStatus(), GetParam().status);
    EXPECT_FALSE(child.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Ends, ChildProcessEndTest, ::testing::ValuesIn(END_CASES),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST(ChildProcessTest, AWaitGivesUpAtItsTimeOutAndTheChildCanBeStopped)
{
    ChildProcess child;
    ChildProcess::Options options;
    options.arguments = {"/bin/sleep", "600"};
    ASSERT_TRUE(child.Start(options));
    // The sleep outlasts the 50 ms, so Wait gives up and returns false while the child keeps
    // running.
    EXPECT_FALSE(child.Wait(50));
    EXPECT_TRUE(child.IsRunning());
    child.Stop();
    EXPECT_FALSE(child.IsRunning());
    // Stop ends the child with SIGTERM, which its status shows as 128 + SIGTERM.
    EXPECT_EQ(child.GetExitStatus(), 128 + SIGTERM);
}

TEST(ChildProcessTest, RunGivesTheOutputAndTheStatus)
{
    std::string output;
    EXPECT_EQ(ChildProcess::Run({"/bin/sh", "-c", "echo shown; exit 5"}, {}, LONG_ENOUGH_MS, &output), 5);
    EXPECT_EQ(output, "shown\n");
    // The same output string is reused, and only the second line is expected, so Run replaces the
    // output rather than appending to it.
    EXPECT_EQ(ChildProcess::Run({"/bin/sh", "-c", "echo \"$CHOSEN\""}, {{"CHOSEN", "given"}}, LONG_ENOUGH_MS,
                                &output),
              0);
    EXPECT_EQ(output, "given\n");
}
