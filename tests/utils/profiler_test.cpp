/*
 * Checks that Profiler adds up the time and run count of named sections, writes them out with
 * Dump, clears them and works as a singleton. Most tests use a subclass whose clock the test sets,
 * so durations are exact. Profiler::Section is also tested on its own, and death tests check that
 * calls in the wrong order stop the program with an assertion.
 */
#include "utils/profiler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

namespace
{
    // A profiler whose clock the test sets, so that times are exact.
    class ManualClockProfiler : public Profiler
    {
    public:
        unsigned int GetCurrentTime() const override { return mNow; }
        void SetNow(unsigned int now) { mNow = now; }

    private:
        unsigned int mNow = 0;
    };

    // Each run calls Begin at start and End at end, so it adds end minus start to the section's
    // time.
    void RunSection(ManualClockProfiler& profiler, const std::string& name, unsigned int start, unsigned int end)
    {
        profiler.SetNow(start);
        profiler.BeginSection(name);
        profiler.SetNow(end);
        profiler.EndSection(name);
    }
}

TEST(ProfilerTest, AddsUpRunsOfASection)
{
    ManualClockProfiler profiler;
    RunSection(profiler, "update", 100, 110);
    RunSection(profiler, "update", 200, 205);
    // (110 - 100) + (205 - 200) = 15 over two runs.
    EXPECT_EQ(profiler.GetElapsedTime("update"), 15u);
    EXPECT_EQ(profiler.GetExecutionCount("update"), 2);
}

TEST(ProfilerTest, UnknownSectionIsZero)
{
    ManualClockProfiler profiler;
    EXPECT_EQ(profiler.GetElapsedTime("nothing"), 0u);
    EXPECT_EQ(profiler.GetExecutionCount("nothing"), 0);
}

TEST(ProfilerTest, RunningSectionCountsButHasNoTimeYet)
{
    ManualClockProfiler profiler;
    profiler.SetNow(50);
    profiler.BeginSection("load");
    // The count goes up at Begin; time is added only at End.
    EXPECT_EQ(profiler.GetExecutionCount("load"), 1);
    EXPECT_EQ(profiler.GetElapsedTime("load"), 0u);
}

TEST(ProfilerTest, DumpListsSectionsByName)
{
    ManualClockProfiler profiler;
    RunSection(profiler, "update", 0, 10);
    RunSection(profiler, "draw", 10, 22);
    RunSection(profiler, "update", 30, 40);
    RunSection(profiler, "update", 50, 60);
    std::ostringstream out;
    profiler.Dump(out);
    // Sections come out in name order, draw before update. The count appears in brackets only when
    // it is above one: update ran three times at 10 each for 30, while draw's single run of 12
    // shows no count. An empty line ends the dump.
    EXPECT_EQ(out.str(), "draw: 12\nupdate: 30 (3)\n\n");
}

TEST(ProfilerTest, ClearRemovesEverySection)
{
    ManualClockProfiler profiler;
    RunSection(profiler, "draw", 0, 3);
    profiler.Clear();
    EXPECT_EQ(profiler.GetExecutionCount("draw"), 0);
    std::ostringstream out;
    profiler.Dump(out);
    // With no sections left, the dump is only the closing empty line.
    EXPECT_EQ(out.str(), "\n");
}

TEST(ProfilerTest, SingletonLifecycleWithTheRealClock)
{
    // The singleton uses the real clock, so SDL's timer is started first and SDL_Quit comes last.
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
    EXPECT_EQ(Profiler::GetSingleton(), nullptr);
    Profiler::CreateSingleton();
    Profiler* profiler = Profiler::GetSingleton();
    ASSERT_NE(profiler, nullptr);
    profiler->BeginSection("sleep");
    SDL_Delay(5);
    profiler->EndSection("sleep");
    // SDL_Delay waits at least 5 ms, so the time can only be checked as a lower bound.
    EXPECT_GE(profiler->GetElapsedTime("sleep"), 5u);
    EXPECT_EQ(profiler->GetExecutionCount("sleep"), 1);
    Profiler::DestroySingleton();
    EXPECT_EQ(Profiler::GetSingleton(), nullptr);
    Profiler::DestroySingleton(); // without a singleton it does nothing
    SDL_Quit();
}

TEST(ProfilerSectionTest, BeginAndEnd)
{
    Profiler::Section section;
    EXPECT_EQ(section.GetElapsedTime(), 0u);
    EXPECT_EQ(section.GetExecutionCount(), 0);
    // A run from 7 to 7 adds no time but still counts, so the total is 19 - 10 = 9 over two runs.
    section.Begin(7);
    section.End(7);
    section.Begin(10);
    section.End(19);
    EXPECT_EQ(section.GetElapsedTime(), 9u);
    EXPECT_EQ(section.GetExecutionCount(), 2);
}

TEST(ProfilerDeathTest, BrokenOrderStops)
{
    // Each block runs in a child process and must die with output matching the pattern. Ending a
    // section that was never begun fails an assertion in profiler.cpp.
    EXPECT_DEATH(
        {
            ManualClockProfiler profiler;
            profiler.EndSection("never begun");
        },
        "profiler\\.cpp:[0-9]+: failed assertion");
    EXPECT_DEATH(
        {
            Profiler::Section section;
            section.Begin(1);
            section.Begin(2);
        },
        "failed assertion `!mRunning'");
    EXPECT_DEATH(
        {
            Profiler::Section section;
            section.End(1);
        },
        "failed assertion `mRunning'");
    EXPECT_DEATH(
        {
            Profiler::Section section;
            section.Begin(10);
            section.End(9);
        },
        "failed assertion `time >= mStartTime'");
}
