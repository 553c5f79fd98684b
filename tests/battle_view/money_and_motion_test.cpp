#include "game/path.h"
#include "game_view/format_money_string.h"
#include "game_view/hex_layout.h"
#include "game_view/unit_fade.h"
#include "game_view/unit_walk.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FormatMoneyStringTest, GroupsDigitsAndSign)
{
    struct Case
    {
        int amount;
        const char* text;
    };
    const Case cases[] = {
        {0, "$0"},
        {7, "$7"},
        {999, "$999"},
        {1000, "$1,000"},
        {-999, "-$999"},
        {-2500, "-$2,500"},
        {100000, "$100,000"},
        {1234567, "$1,234,567"},
        {INT_MAX, "$2,147,483,647"},
        {INT_MIN, "-$2,147,483,648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMoneyString(c.amount), c.text) << c.amount;
}

namespace
{
    // Frames of `dt` until the walk ends, at most `limit`.
    int WalkFrames(UnitWalk& walk, float dt, float speed, int limit)
    {
        int frames = 0;
        while (walk.IsFollowingPath() && frames < limit)
        {
            walk.Update(dt, speed);
            ++frames;
        }
        return frames;
    }
}

TEST(UnitWalkTest, SpeedFollowsTheGameSpeedSetting)
{
    EXPECT_FLOAT_EQ(UnitWalk::GetSpeed(0), 250.0f);
    EXPECT_FLOAT_EQ(UnitWalk::GetSpeed(50), 500.0f);
    EXPECT_FLOAT_EQ(UnitWalk::GetSpeed(100), 750.0f);

    // Ten steps to the right, 780 px: at 500 px/s about 1.56 s. Each tile
    // ends its frame at the centre, so the walk takes a frame or so more per
    // tile at most.
    struct Case
    {
        int gameSpeed;
        float seconds;
    };
    const Case cases[] = {{0, 780.0f / 250.0f}, {50, 780.0f / 500.0f}, {100, 780.0f / 750.0f}};
    for (const Case& c : cases)
    {
        Path path(2, 4);
        for (int step = 0; step < 10; ++step)
            path.Extend(DIRECTION_RIGHT);
        UnitWalk walk(2, 4, 40, 30);
        walk.FollowPath(path);
        const float dt = 1.0f / 600.0f;
        const int frames = WalkFrames(walk, dt, UnitWalk::GetSpeed(c.gameSpeed), 100000);
        EXPECT_NEAR(frames * dt, c.seconds, 11 * dt + 0.01f) << c.gameSpeed;
        int tileX = 0;
        int tileY = 0;
        walk.GetTile(tileX, tileY);
        EXPECT_EQ(tileX, 12);
        EXPECT_EQ(tileY, 4);
    }
}

TEST(UnitWalkTest, PathsTilesAndTeleports)
{
    // A path of one tile ends at the first update without moving.
    UnitWalk still(3, 3, 10, 10);
    still.FollowPath(Path(3, 3));
    EXPECT_TRUE(still.IsFollowingPath());
    still.Update(0.016f, 500.0f);
    EXPECT_FALSE(still.IsFollowingPath());
    int x = 0;
    int y = 0;
    HexLayout::GetTileCenter(3, 3, x, y);
    EXPECT_FLOAT_EQ(still.GetWorldPos().GetX(), static_cast<float>(x));
    EXPECT_FLOAT_EQ(still.GetWorldPos().GetY(), static_cast<float>(y));

    // Walking down-right, the tile becomes the one passed over.
    Path path(1, 1);
    path.Extend(DIRECTION_DOWN_RIGHT);
    UnitWalk walk(1, 1, 10, 10);
    walk.FollowPath(path);
    walk.Update(0.0f, 500.0f); // reaches tile 0 and heads for tile 1
    int tileX = 0;
    int tileY = 0;
    for (int frame = 0; frame < 6; ++frame)
        walk.Update(0.016f, 500.0f); // 48 px of about 75
    walk.GetTile(tileX, tileY);
    EXPECT_EQ(tileX, 2);
    EXPECT_EQ(tileY, 2);
    EXPECT_TRUE(walk.IsFollowingPath());

    // A teleport moves the picture, not the destination.
    UnitWalk jump(0, 0, 10, 10);
    jump.TeleportToTile(4, 5);
    jump.GetTile(tileX, tileY);
    EXPECT_EQ(tileX, 4);
    EXPECT_EQ(tileY, 5);
    HexLayout::GetTileCenter(4, 5, x, y);
    EXPECT_FLOAT_EQ(jump.GetWorldPos().GetX(), static_cast<float>(x));
}

TEST(UnitFadeTest, GreyedAndDying)
{
    UnitFade fade;
    fade.Update(0.016f, true);
    EXPECT_FLOAT_EQ(fade.GetBrightness(), 0.5f);
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 1.0f);
    fade.Update(0.016f, false);
    EXPECT_FLOAT_EQ(fade.GetBrightness(), 1.0f);
    EXPECT_FALSE(fade.IsDead());

    // The death fade: 1/3 s to black, then 1/8 s to nothing, about 0.46 s.
    fade.StartDying();
    const float dt = 0.001f;
    int frames = 0;
    while (!fade.IsDead() && frames < 10000)
    {
        fade.Update(dt, false);
        ++frames;
    }
    EXPECT_NEAR(frames * dt, 0.4583f, 0.005f);
    EXPECT_FLOAT_EQ(fade.GetAlpha(), 0.0f);
}
