#include "game_view/camera.h"

#include <gtest/gtest.h>

// The battle camera on a 1024 x 768 screen.
namespace
{
    const int SCREEN_X = 1024;
    const int SCREEN_Y = 768;

    // A camera resting on (2000, 2000) with limits that leave it room.
    Camera MakeCameraAt(float x, float y)
    {
        Camera camera(SCREEN_X, SCREEN_Y);
        camera.SetConstraints(0, 0, 8192, 8192);
        camera.SetTarget(x, y, 0.0f, true);
        return camera;
    }

    // Frames until the camera is at its destination, at most `limit`.
    int SettleFrames(Camera& camera, float dt, int limit)
    {
        int frames = 0;
        while (!camera.IsAtDest() && frames < limit)
        {
            camera.Update(dt);
            ++frames;
        }
        return frames;
    }
}

TEST(CameraTest, TargetsGlideJumpOrStay)
{
    struct Case
    {
        const char* what;
        float dx;
        float dy;
        bool immediate;
        bool movesAtOnce; // the position is the target right after SetTarget
        bool staysPut;    // neither position nor destination change
    };
    const Case cases[] = {
        // (1024 - 300) / 2 = 362 px from the centre is 150 px inside the edge.
        {"150 px inside the right edge", 362.0f, 0.0f, false, false, true},
        {"150 px inside the bottom edge", 0.0f, 234.0f, false, false, true},
        {"149 px inside the right edge glides", 363.0f, 0.0f, false, false, false},
        {"599 px away glides", 599.0f, 0.0f, false, false, false},
        {"600 px away jumps", 600.0f, 0.0f, false, true, false},
        {"599 px diagonally glides", 423.0f, 423.0f, false, false, false},
        {"immediate jumps even in view", 10.0f, 10.0f, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Camera camera = MakeCameraAt(2000.0f, 2000.0f);
        camera.SetTarget(2000.0f + c.dx, 2000.0f + c.dy, 0.0f, c.immediate);
        if (c.staysPut)
        {
            EXPECT_TRUE(camera.IsAtDest());
            EXPECT_FLOAT_EQ(camera.GetPosition().GetX(), 2000.0f);
            EXPECT_FLOAT_EQ(camera.GetDestination().GetX(), 2000.0f);
            EXPECT_FLOAT_EQ(camera.GetDestination().GetY(), 2000.0f);
        }
        else if (c.movesAtOnce)
        {
            EXPECT_TRUE(camera.IsAtDest());
            EXPECT_FLOAT_EQ(camera.GetPosition().GetX(), 2000.0f + c.dx);
            EXPECT_FLOAT_EQ(camera.GetPosition().GetY(), 2000.0f + c.dy);
        }
        else
        {
            EXPECT_FALSE(camera.IsAtDest());
            EXPECT_FLOAT_EQ(camera.GetPosition().GetX(), 2000.0f);
            EXPECT_LT(SettleFrames(camera, 1.0f / 60.0f, 600), 600);
            EXPECT_FLOAT_EQ(camera.GetPosition().GetX(), 2000.0f + c.dx);
            EXPECT_FLOAT_EQ(camera.GetPosition().GetY(), 2000.0f + c.dy);
        }
    }
}

TEST(CameraTest, TargetInViewStopsAGlideWhereItIs)
{
    Camera camera = MakeCameraAt(2000.0f, 2000.0f);
    camera.SetTarget(2500.0f, 2000.0f, 0.0f, false);
    camera.Update(0.1f);
    const float reached = camera.GetPosition().GetX();
    EXPECT_GT(reached, 2000.0f);
    EXPECT_LT(reached, 2500.0f);

    camera.SetTarget(reached + 100.0f, 2000.0f, 0.0f, false);
    EXPECT_TRUE(camera.IsAtDest());
    camera.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.GetPosition().GetX(), reached);
}

TEST(CameraTest, GlideSpeedSlowdownAndSnap)
{
    // Far from the target the glide covers 1200 px/s.
    Camera far = MakeCameraAt(2000.0f, 2000.0f);
    far.SetTarget(2590.0f, 2000.0f, 0.0f, false);
    far.Update(0.1f);
    EXPECT_NEAR(far.GetPosition().GetX(), 2120.0f, 0.01f);

    // Within 100 px it slows linearly: 50 px away a 0.01 s frame moves
    // 12 * 0.5 = 6 px.
    Camera near = MakeCameraAt(2000.0f, 2000.0f);
    near.SetTarget(2590.0f, 2000.0f, 0.0f, false);
    for (int frame = 0; near.GetDestination().GetX() - near.GetPosition().GetX() > 50.0f; ++frame)
    {
        ASSERT_LT(frame, 1000) << "not within 50 px after a second";
        near.Update(0.001f);
    }
    const float before = near.GetPosition().GetX();
    near.Update(0.01f);
    EXPECT_NEAR(near.GetPosition().GetX() - before, 12.0f * (2590.0f - before) / 100.0f, 0.05f);

    // A step of less than one pixel (a tiny frame far away) snaps there.
    Camera tiny = MakeCameraAt(2000.0f, 2000.0f);
    tiny.SetTarget(2500.0f, 2000.0f, 0.0f, false);
    tiny.Update(0.0005f);
    EXPECT_TRUE(tiny.IsAtDest());
    EXPECT_FLOAT_EQ(tiny.GetPosition().GetX(), 2500.0f);

    // The glide never crawls below one pixel a frame, so it ends.
    Camera crawl = MakeCameraAt(2000.0f, 2000.0f);
    crawl.SetTarget(2005.0f + 362.0f, 2000.0f, 0.0f, false);
    EXPECT_LT(SettleFrames(crawl, 1.0f / 60.0f, 1000), 1000);
}

TEST(CameraTest, LimitsClampTargetsAndPosition)
{
    // Default limits (0, 0, 4096, 4096): the centre stays in
    // [512, 3584] x [384, 3712].
    struct Case
    {
        float x;
        float y;
        bool immediate;
        float expectedX;
        float expectedY;
    };
    const Case cases[] = {
        {-5000.0f, -5000.0f, true, 512.0f, 384.0f},
        {9000.0f, 9000.0f, true, 3584.0f, 3712.0f},
        {0.0f, 4000.0f, false, 512.0f, 3712.0f},
        {2000.0f, 100.0f, false, 2000.0f, 384.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Camera camera(SCREEN_X, SCREEN_Y);
        camera.Update(0.0f);
        camera.SetTarget(c.x, c.y, 0.0f, c.immediate);
        SettleFrames(camera, 1.0f / 60.0f, 600);
        EXPECT_TRUE(camera.IsAtDest());
        EXPECT_FLOAT_EQ(camera.GetPosition().GetX(), c.expectedX);
        EXPECT_FLOAT_EQ(camera.GetPosition().GetY(), c.expectedY);
    }

    // A world narrower than the screen: the upper limit wins.
    Camera narrow(SCREEN_X, SCREEN_Y);
    narrow.SetConstraints(0, 0, 600, 500);
    narrow.Update(0.0f);
    EXPECT_FLOAT_EQ(narrow.GetPosition().GetX(), 600.0f - 512.0f);
    EXPECT_FLOAT_EQ(narrow.GetPosition().GetY(), 500.0f - 384.0f);
}

TEST(CameraTest, ManualScrollingAndOffsets)
{
    Camera camera = MakeCameraAt(2000.0f, 2000.0f);
    EXPECT_FLOAT_EQ(camera.GetManualScrollSpeed(), 850.0f);
    EXPECT_EQ(camera.GetScrollOffsetX(), 2000 - 512);
    EXPECT_EQ(camera.GetScrollOffsetY(), 2000 - 384);

    camera.ScrollLeft(1.0f / 60.0f);
    EXPECT_NEAR(camera.GetPosition().GetX(), 2000.0f - 850.0f / 60.0f, 0.01f);
    camera.ScrollRight(1.0f);
    camera.ScrollForward(0.5f);
    camera.ScrollBackward(0.25f);
    EXPECT_NEAR(camera.GetPosition().GetX(), 2000.0f - 850.0f / 60.0f + 850.0f, 0.01f);
    EXPECT_NEAR(camera.GetPosition().GetY(), 2000.0f - 850.0f * 0.25f, 0.01f);

    // Scrolling cancels a glide: the destination follows the position.
    camera.SetTarget(camera.GetPosition().GetX() + 500.0f, 2000.0f, 0.0f, false);
    camera.ScrollLeft(0.01f);
    EXPECT_FLOAT_EQ(camera.GetDestination().GetX(), camera.GetPosition().GetX());

    // Past a limit, the next update stops it there.
    Camera edge(SCREEN_X, SCREEN_Y);
    edge.Update(0.0f);
    for (int frame = 0; frame < 30; ++frame)
    {
        edge.ScrollLeft(1.0f / 60.0f);
        edge.Update(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(edge.GetPosition().GetX(), 512.0f);
    EXPECT_TRUE(edge.IsAtDest());
}
