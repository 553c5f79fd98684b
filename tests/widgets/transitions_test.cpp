/*
 * Pixel tests for the screen transitions. Each test drives a transition with Update, draws it with
 * DrawOverNewScreen over a flat NEW_SCREEN fill (or alone over a cleared background), and probes
 * the captured frame against expected colours within a tolerance. Tests that need an old screen
 * show the striped frame first, and the expectations require Wipe, the closing CircleWipe and
 * Mosaic to show that last frame. Because each third of that frame has its own colour, a copy
 * drawn upside down would fail the probes. The last test uses WithoutContent to check the paths
 * where the transition pictures are absent.
 */
#include "widget_fixture.h"

#include "gui/transitions/circle_wipe.h"
#include "gui/transitions/fade.h"
#include "gui/transitions/mosaic.h"
#include "gui/transitions/wipe.h"
#include "rendering/render_sys.h"

#include <GL/gl.h>

#include <memory>

namespace
{
    using namespace FixtureColour;

    // Each stripe lacks a different channel, so the probes can tell the top band from the bottom
    // one.
    const Rgb STRIPE_TOP = {250, 250, 0};
    const Rgb STRIPE_MIDDLE = {0, 250, 250};
    const Rgb STRIPE_BOTTOM = {250, 0, 250};
    // Differs from every stripe and cover colour, so a probe can tell whether the new screen shows
    // through.
    const Rgb NEW_SCREEN = {40, 80, 120};

    class TransitionTest : public WidgetTest
    {
    protected:
        // Shows a frame of three horizontal stripes (256 rows each), so that
        // a screenshot drawn upside down shows up in the probes.
        static void ShowStripedFrame()
        {
            // Three 256-row bands fill all 768 rows of the 1024-wide frame.
            DrawFrame("transition-old-screen", [] {
                FillRect(0, 0, 1024, 256, STRIPE_TOP);
                FillRect(0, 256, 1024, 256, STRIPE_MIDDLE);
                FillRect(0, 512, 1024, 256, STRIPE_BOTTOM);
            });
        }

        static void FillRect(int x, int y, int w, int h, const Rgb& colour)
        {
            // Texturing is switched off so the rectangle takes the flat glColor. It is switched
            // back on afterwards, which is the state the Fade test expects a transition to leave.
            glDisable(GL_TEXTURE_2D);
            glColor4f(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
            // glRecti takes two opposite corners, so width and height become x + w and y + h.
            glRecti(x, y, x + w, y + h);
            glEnable(GL_TEXTURE_2D);
        }

        // The transition drawn over the new screen, as its owner does.
        static Picture DrawOverNewScreen(const std::string& name, const Transition& transition)
        {
            // The transition is drawn after the fill, so wherever it is transparent the frame
            // shows NEW_SCREEN.
            return DrawFrame(name, [&] {
                FillRect(0, 0, 1024, 768, NEW_SCREEN);
                transition.Render();
            });
        }
    };
}

TEST_F(TransitionTest, FadeFromOpaqueToNothingAndBack)
{
    struct Step
    {
        float time;
        int grey;
        bool complete;
    };
    // The expected greys are for black at falling opacity over the white clear colour. Halfway
    // through (0.25 of 0.5 s) the opacity is 0.5, so 255 * 0.5 = 127.5, which is taken as 128
    // within a tolerance of 3. From 0.5 s on the fade is complete and the frame is white.
    const Step out[] = {{0.0f, 0, false}, {0.25f, 128, false}, {0.5f, 255, true}, {0.75f, 255, true}};
    Fade fadeOut(0.5f, 0, 0, 0, 1, 0, 0, 0, 0);
    float time = 0.0f;
    for (const Step& step : out)
    {
        // Update takes the time since the previous step, so the absolute step times become
        // increments of 0, 0.25, 0.25 and 0.25.
        fadeOut.Update(step.time - time);
        time = step.time;
        const Picture frame = DrawFrame("fade-out-" + std::to_string(step.time), [&] { fadeOut.Render(); }, WHITE);
        EXPECT_TRUE(RegionNear(frame, 0, 0, 1024, 768, {step.grey, step.grey, step.grey}, 3)) << step.time;
        EXPECT_EQ(fadeOut.IsComplete(), step.complete) << step.time;
    }
    // The reverse fade: half grey after 0.25 s, then black at the end.
    Fade fadeIn(0.5f, 0, 0, 0, 0, 0, 0, 0, 1);
    fadeIn.Update(0.25f);
    EXPECT_TRUE(PixelNear(DrawFrame("fade-in-half", [&] { fadeIn.Render(); }, WHITE), 512, 384, {128, 128, 128}, 3));
    fadeIn.Update(0.25f);
    EXPECT_TRUE(PixelNear(DrawFrame("fade-in-end", [&] { fadeIn.Render(); }, WHITE), 512, 384, BLACK, 3));
}

TEST_F(TransitionTest, FadeBlendsWithoutAPictureBeforeItAndLeavesTexturingOn)
{
    Fade fade(0.5f, 0, 0, 0, 1, 0, 0, 0, 0);
    fade.Update(0.5f);
    // The state of a frame in which nothing has been drawn yet.
    const Picture frame = DrawFrame("fade-first-in-frame", [&] {
        // The fade has already run to its transparent end. Starting with blending and alpha
        // testing off, a white frame shows that Render set up its own blending instead of painting
        // opaque black.
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        fade.Render();
        // Checked right after Render, before the frame is flipped.
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    }, WHITE);
    EXPECT_TRUE(RegionNear(frame, 0, 0, 1024, 768, WHITE, 3));
}

TEST_F(TransitionTest, WipeSlidesTheOldScreenAwayThenTheCoverPictureTheRightWayUp)
{
    ShowStripedFrame();
    Wipe wipe(true);

    // The first frame is the old screen exactly, upright.
    Picture frame = DrawOverNewScreen("wipe-start", wipe);
    EXPECT_TRUE(RegionNear(frame, 0, 0, 1024, 256, STRIPE_TOP, 4));
    EXPECT_TRUE(RegionNear(frame, 0, 256, 1024, 256, STRIPE_MIDDLE, 4));
    EXPECT_TRUE(RegionNear(frame, 0, 512, 1024, 256, STRIPE_BOTTOM, 4));

    // dt 0.1 counts as 1/60 s: the first half ends after 15 updates with the
    // bands gone but for the middle one's last column, over the cover.
    for (int i = 0; i < 15; ++i)
        wipe.Update(0.1f);
    EXPECT_FALSE(wipe.IsComplete());
    frame = DrawOverNewScreen("wipe-end-of-first-half", wipe);
    // The probe rows keep clear of the borders between the cover's thirds.
    EXPECT_TRUE(RegionNear(frame, 0, 10, 1024, 200, COVER_TOP, 4));
    EXPECT_TRUE(RegionNear(frame, 0, 300, 1023, 150, COVER_MIDDLE, 4));
    EXPECT_TRUE(RegionNear(frame, 1023, 300, 1, 150, STRIPE_MIDDLE, 4));
    EXPECT_TRUE(RegionNear(frame, 0, 560, 1024, 200, COVER_BOTTOM, 4));

    // The 16th update starts the second half: the cover, upright, has just
    // begun to slide off the new screen.
    wipe.Update(0.1f);
    frame = DrawOverNewScreen("wipe-second-half-start", wipe);
    EXPECT_TRUE(RegionNear(frame, 0, 10, 800, 200, COVER_TOP, 4));
    // The top band leaves a gap of new screen at the right edge, while the middle band leaves its
    // gap at the left, so neighbouring bands move in opposite directions.
    EXPECT_TRUE(RegionNear(frame, 1000, 10, 24, 200, NEW_SCREEN, 4));
    EXPECT_TRUE(RegionNear(frame, 0, 300, 24, 150, NEW_SCREEN, 4));
    EXPECT_TRUE(RegionNear(frame, 200, 300, 800, 150, COVER_MIDDLE, 4));
    EXPECT_TRUE(RegionNear(frame, 0, 560, 800, 200, COVER_BOTTOM, 4));

    // Thirteen more updates bring the total to 29, one short of the 30 (15 for each half, 0.5 s at
    // 1/60 s each) that complete the wipe.
    for (int i = 16; i < 29; ++i)
        wipe.Update(0.1f);
    EXPECT_FALSE(wipe.IsComplete());
    wipe.Update(0.1f);
    EXPECT_TRUE(wipe.IsComplete());
    frame = DrawOverNewScreen("wipe-end", wipe);
    EXPECT_TRUE(RegionNear(frame, 0, 0, 1023, 768, NEW_SCREEN, 4));
}

TEST_F(TransitionTest, CircleWipeOpensToTheFarthestCornerAt1200PixelsPerSecond)
{
    // The radius starts at 100. The farthest corner is sqrt(512² + 384²) = 640 pixels away, so 540
    // pixels at 1200 per second are needed. Eight updates (0.4 s) reach 580 and nine (0.45 s)
    // reach 640.
    CircleWipe wipe(512, 384, CircleWipe::OPENING, 100.0f);
    Picture frame = DrawOverNewScreen("circle-start", wipe);
    // A ±60 square fits inside radius 100, since its corners are about 85 pixels from the centre.
    EXPECT_TRUE(RegionNear(frame, 512 - 60, 384 - 60, 120, 120, NEW_SCREEN, 4));
    EXPECT_TRUE(PixelNear(frame, 512 + 120, 384, BLACK, 4));
    EXPECT_TRUE(PixelNear(frame, 10, 10, BLACK, 4));
    for (int i = 0; i < 8; ++i)
        wipe.Update(0.05f);
    EXPECT_FALSE(wipe.IsComplete());
    wipe.Update(0.05f);
    EXPECT_TRUE(wipe.IsComplete());
    frame = DrawOverNewScreen("circle-open", wipe);
    // Near the corners, as far in as the picture's smoothed edge allows.
    EXPECT_TRUE(PixelNear(frame, 60, 60, NEW_SCREEN, 4));
    EXPECT_TRUE(PixelNear(frame, 963, 707, NEW_SCREEN, 4));
}

TEST_F(TransitionTest, CircleWipeBetweenTwoRadiiKeepsItsEndRadius)
{
    struct Case
    {
        const char* name;
        bool setSpeed;
        int updatesBefore;  // of 0.05 s, still opening after them
    };
    // 300 pixels per second take a third of a second to 100; without
    // SetSpeed the default 1200 take a twelfth.
    const Case cases[] = {{"speed-300", true, 6}, {"default-speed", false, 1}};
    for (const Case& c : cases)
    {
        // Labels any failure with the case it came from.
        SCOPED_TRACE(c.name);
        // Starts at radius 0 and ends at 100. At 300 pixels per second, six updates reach 90 and
        // the seventh passes 100. At 1200, one update reaches 60 and the second passes 100.
        CircleWipe wipe(512, 384, 0.0f, 100.0f);
        if (c.setSpeed)
            wipe.SetSpeed(300.0f);
        for (int i = 0; i < c.updatesBefore; ++i)
            wipe.Update(0.05f);
        EXPECT_FALSE(wipe.IsComplete());
        wipe.Update(0.05f);
        EXPECT_TRUE(wipe.IsComplete());
        // Ten more updates after completion check that the radius stays at 100: pixels 90 from the
        // centre are inside and pixels 110 away are outside.
        for (int i = 0; i < 10; ++i)
            wipe.Update(0.05f);
        const Picture frame = DrawOverNewScreen(std::string("circle-to-100-") + c.name, wipe);
        EXPECT_TRUE(PixelNear(frame, 512 + 90, 384, NEW_SCREEN, 4));
        EXPECT_TRUE(PixelNear(frame, 512, 384 - 90, NEW_SCREEN, 4));
        EXPECT_TRUE(PixelNear(frame, 512 + 110, 384, BLACK, 4));
        EXPECT_TRUE(PixelNear(frame, 512, 384 + 110, BLACK, 4));
    }
}

TEST_F(TransitionTest, AClosingCircleWipeShowsTheOldScreenUprightAndEndsAtRadius0)
{
    ShowStripedFrame();
    CircleWipe wipe(512, 384, CircleWipe::CLOSING, 300.0f);
    Picture frame = DrawOverNewScreen("circle-closing-start", wipe);
    EXPECT_TRUE(PixelNear(frame, 100, 100, STRIPE_TOP, 4));
    EXPECT_TRUE(PixelNear(frame, 100, 700, STRIPE_BOTTOM, 4));
    // 640 pixels at 1200 a second: past the end radius of 300 it goes on.
    for (int i = 0; i < 10; ++i)
        wipe.Update(0.05f);
    EXPECT_FALSE(wipe.IsComplete());
    frame = DrawOverNewScreen("circle-closing-past-end-radius", wipe);
    // Ten updates shrink the radius by 600, from 640 to 40, so 20 pixels from the centre is inside
    // and 60 is outside. The eleventh update reaches 0.
    EXPECT_TRUE(PixelNear(frame, 512, 384 - 20, STRIPE_MIDDLE, 4));
    EXPECT_TRUE(PixelNear(frame, 512, 384 - 60, BLACK, 4));
    wipe.Update(0.05f);
    EXPECT_TRUE(wipe.IsComplete());
    frame = DrawOverNewScreen("circle-closed", wipe);
    EXPECT_TRUE(RegionNear(frame, 0, 0, 1024, 768, BLACK, 4));
}

TEST_F(TransitionTest, MosaicShowsTheOldScreenUprightAndEndsAfterEightUpdates)
{
    ShowStripedFrame();
    Mosaic mosaic;
    for (int i = 0; i < 7; ++i)
    {
        mosaic.Update(0.016f);
        EXPECT_FALSE(mosaic.IsComplete()) << i;
    }
    // Blocks of 128 pixels at half opacity over the new screen.
    const Picture frame = DrawOverNewScreen("mosaic-blocks-128", mosaic);
    const Rgb top = frame.GetRgb(100, 100);
    const Rgb bottom = frame.GetRgb(100, 700);
    // Half of each stripe over NEW_SCREEN gives about (145, 165, 60) at the top and (145, 40, 185)
    // at the bottom, so red beats blue by 85 and blue beats green by 145, both above the margin of
    // 60.
    EXPECT_GT(top.r, top.b + 60) << top;
    EXPECT_GT(bottom.b, bottom.g + 60) << bottom;
    mosaic.Update(0.016f);
    EXPECT_TRUE(mosaic.IsComplete());
}

TEST_F(TransitionTest, TransitionsWithoutTheirPicturesCompleteAtOnceAndDrawNothing)
{
    // Active for this scope only, so the transitions below are built while the working folder's
    // data/ is empty.
    WithoutContent emptyDataFolder;
    std::unique_ptr<Transition> transitions[] = {
        std::make_unique<Wipe>(true), std::make_unique<CircleWipe>(512, 384, CircleWipe::OPENING, 0.0f),
        std::make_unique<CircleWipe>(512, 384, 600.0f, 0.0f)};
    for (const auto& transition : transitions)
    {
        EXPECT_TRUE(transition->IsComplete());
        const Picture frame = DrawOverNewScreen("transition-without-picture", *transition);
        EXPECT_TRUE(RegionNear(frame, 0, 0, 1024, 768, NEW_SCREEN, 4));
    }
}
