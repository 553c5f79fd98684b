#include "application/redraw_pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    const float FRAME = 1.0f / 60.0f;

    // One frame given to the pacer: its step, whether it had input and
    // whether what it showed only animated.
    struct Step
    {
        float dt;
        bool input;
        bool onlyAnimating;
    };

    // The frames drawn, as a string of 'x' (drawn) and '.' (skipped).
    std::string Drawn(RedrawPacer& pacer, const std::vector<Step>& steps)
    {
        std::string drawn;
        for (const Step& step : steps)
            drawn += pacer.NextFrame(step.dt, step.input, step.onlyAnimating) ? 'x' : '.';
        return drawn;
    }

    std::vector<Step> Frames(size_t count, float dt, bool input = false, bool onlyAnimating = true)
    {
        return std::vector<Step>(count, Step{dt, input, onlyAnimating});
    }
}

TEST(RedrawPacerTest, AnIdleScreenIsDrawnAtTheAnimationsRateWhateverTheFrameLength)
{
    struct Case
    {
        float dt;
        const char* drawn;
    };
    // Frames of about 16 ms: every fourth, as often as the fastest animation
    // changes its picture; longer frames: as soon as the interval is up.
    const Case cases[] = {
        {FRAME, "...x...x...x"},
        {0.016f, "...x...x...x"},
        {0.017f, "...x...x...x"},
        {0.025f, "..x..x..x..x"},
        {0.066f, "xxxxxxxxxxxx"},
    };
    for (const Case& c : cases)
    {
        RedrawPacer pacer;
        EXPECT_EQ(c.drawn, Drawn(pacer, Frames(12, c.dt))) << c.dt;
    }
}

TEST(RedrawPacerTest, InputIsDrawnAtOnceAndEveryFrameForHalfASecondAfter)
{
    RedrawPacer pacer;
    EXPECT_EQ("..", Drawn(pacer, Frames(2, 0.016f)));
    EXPECT_EQ("x", Drawn(pacer, Frames(1, 0.016f, true)));
    // Half a second of frames after the input (31 of 16 ms), then the idle
    // rate again, counted from the last frame drawn.
    EXPECT_EQ(std::string(31, 'x'), Drawn(pacer, Frames(31, 0.016f)));
    EXPECT_EQ("...x...x", Drawn(pacer, Frames(8, 0.016f)));
}

TEST(RedrawPacerTest, AScreenIsDrawnEveryFrameWhileItDoesNotSayThatItOnlyAnimatesAndOnceAfter)
{
    RedrawPacer pacer;
    EXPECT_EQ("xxxxx", Drawn(pacer, Frames(5, FRAME, false, false)));
    // The first frame that only animates shows where the motion ended.
    EXPECT_EQ("x...x", Drawn(pacer, Frames(5, FRAME)));
    EXPECT_EQ("xx", Drawn(pacer, Frames(2, FRAME, false, false)));
    EXPECT_EQ("x", Drawn(pacer, Frames(1, FRAME)));
}

TEST(RedrawPacerTest, DrawingEveryFrameDrawsIdleFramesToo)
{
    RedrawPacer pacer;
    pacer.SetDrawEveryFrame(true);
    EXPECT_EQ("xxxxxx", Drawn(pacer, Frames(6, FRAME)));
}
