#include "application/frame_clock.h"
#include "application/frame_pacer.h"

#include <gtest/gtest.h>

namespace
{
    // A clock that stands still until the test lets it run; running, every
    // reading moves it on by a millisecond, as a busy wait would see it.
    class FakeClock : public FrameClock
    {
    public:
        unsigned int GetTicks() override
        {
            mLastReading = mNow;
            if (mRunning)
                ++mNow;
            return mLastReading;
        }
        void Delay(unsigned int ms) override
        {
            mSlept += ms;
            mNow += ms;
        }

        unsigned int mNow = 0;
        unsigned int mLastReading = 0;
        unsigned int mSlept = 0;
        bool mRunning = false;
    };

    struct PaceCase
    {
        const char* label;
        unsigned int last;
        unsigned int now;
        float dt;
        unsigned int slept;
    };

    class FramePacerTest : public ::testing::TestWithParam<PaceCase>
    {
    };
}

TEST_P(FramePacerTest, WaitsForSixteenMillisecondsAndClampsTheStep)
{
    const PaceCase& c = GetParam();
    FakeClock clock;
    FramePacer pacer(clock);
    clock.mNow = c.last;
    pacer.Start();
    clock.mNow = c.now;
    clock.mRunning = true;
    EXPECT_FLOAT_EQ(c.dt, pacer.WaitForNextFrame());
    // It sleeps for all of the wait but its last millisecond.
    EXPECT_EQ(c.slept, clock.mSlept);
    EXPECT_GE(clock.mLastReading - c.last, FramePacer::MIN_FRAME_MS);

    // The next frame is measured from a fresh reading at the end of the
    // wait.
    clock.mRunning = false;
    clock.mNow = clock.mLastReading + 20;
    EXPECT_FLOAT_EQ(0.020f, pacer.WaitForNextFrame());
}

INSTANTIATE_TEST_SUITE_P(Frames, FramePacerTest,
                         ::testing::Values(PaceCase{"early", 1000, 1005, 0.016f, 10},
                                           PaceCase{"at_once", 1000, 1000, 0.016f, 15},
                                           PaceCase{"a_millisecond_short", 1000, 1015, 0.016f, 0},
                                           PaceCase{"on_time", 1000, 1016, 0.016f, 0},
                                           PaceCase{"slow", 1000, 1040, 0.040f, 0},
                                           PaceCase{"at_the_clamp", 1000, 1066, 0.066f, 0},
                                           PaceCase{"beyond_the_clamp", 1000, 1200, 0.066f, 0},
                                           PaceCase{"clock_wraps", 0xFFFFFFF0u, 0x10u, 0.032f, 0},
                                           PaceCase{"early_across_the_wrap", 0xFFFFFFFEu, 0x2u, 0.016f, 11}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.label); });

// A test run's frames: however long a frame took, the next starts at once
// and takes exactly one step, and the steps add up to the run's time.
TEST(FramePacerFixedStepTest, NeitherWaitsNorFollowsTheClock)
{
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.SetFixedStep(true);
    clock.mNow = 1000;
    pacer.Start();
    clock.mRunning = true;
    for (unsigned int frame = 1; frame <= 3; ++frame)
    {
        clock.mNow += frame == 2 ? 500 : 0;
        EXPECT_FLOAT_EQ(0.016f, pacer.WaitForNextFrame()) << frame;
        EXPECT_EQ(frame * FramePacer::MIN_FRAME_MS, pacer.GetSteppedTicks()) << frame;
    }
    EXPECT_EQ(0u, clock.mSlept);

    // Back to the clock: paced as before, the stepped time kept.
    pacer.SetFixedStep(false);
    clock.mRunning = false;
    clock.mNow = clock.mLastReading + 20;
    pacer.Start();
    clock.mNow += 40;
    EXPECT_FLOAT_EQ(0.040f, pacer.WaitForNextFrame());
    EXPECT_EQ(3 * FramePacer::MIN_FRAME_MS, pacer.GetSteppedTicks());
}
