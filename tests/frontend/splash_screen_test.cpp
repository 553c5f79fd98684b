#include "frontend_fixture.h"

#include "audio/audio_sys.h"
#include "frontend/main_menu_screen.h"
#include "frontend/splash_screen.h"
#include "gui/gui.h"
#include "gui/widgets/image_widget.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

#include <SDL.h>

namespace
{
    // A frame time that lies on no step's limit: the fades end on their
    // 9th frame (0.54 s), the hold on its 49th (2.94 s).
    const float SPLASH_DT = 0.06f;
    const int FADE_IN_FRAMES = 9;
    const int HOLD_FRAMES = 49;
    const int FADE_OUT_FRAMES = 9;
    const int SPLASH_FRAMES = FADE_IN_FRAMES + HOLD_FRAMES + FADE_OUT_FRAMES;

    using SplashTest = FrontendTest;
}

TEST_F(SplashTest, StarsDrawFromTheDecorationsGeneratorOnly)
{
    SeedDecorationRandom(77);
    SeedRandom(5);
    const int matchDraw = Random();
    SeedRandom(5);

    SplashScreen* splash = new SplashScreen();
    Screens()->AddChild(splash);

    // The match's generator is untouched.
    EXPECT_EQ(matchDraw, Random());

    // 8 large, 16 medium and 24 small stars, each drawing x, y and speed in
    // that order.
    struct Run
    {
        int count;
        int minSpeed;
        int maxSpeed;
    };
    const Run runs[] = {{8, 600, 800}, {16, 500, 700}, {24, 400, 600}};
    SeedDecorationRandom(77);
    const std::vector<SplashScreen::Star>& stars = splash->GetStars();
    ASSERT_EQ(48u, stars.size());
    size_t index = 0;
    for (const Run& run : runs)
    {
        for (int i = 0; i < run.count; ++i, ++index)
        {
            const SplashScreen::Star& star = stars[index];
            const int x = DecorationRandomBetween(0, 1024);
            const int y = DecorationRandomBetween(0, 768);
            const int speed = DecorationRandomBetween(run.minSpeed, run.maxSpeed);
            EXPECT_EQ(static_cast<float>(x), star.x) << "star " << index;
            EXPECT_EQ(static_cast<float>(y), star.y) << "star " << index;
            EXPECT_EQ(-static_cast<float>(speed), star.speed) << "star " << index;
            EXPECT_EQ(x, star.widget->GetX());
            EXPECT_EQ(y, star.widget->GetY());
        }
    }
    // Sizes tell the three runs apart.
    EXPECT_GT(stars[0].widget->GetSizeX(), stars[8].widget->GetSizeX());
    EXPECT_GT(stars[8].widget->GetSizeX(), stars[24].widget->GetSizeX());
}

TEST_F(SplashTest, StarsLeavingOnTheLeftComeBackOnTheRightOnTheirRow)
{
    SplashScreen* splash = new SplashScreen();
    Screens()->AddChild(splash);
    const std::vector<SplashScreen::Star> start = splash->GetStars();
    std::vector<int> wraps(start.size(), 0);

    std::vector<SplashScreen::Star> before = start;
    for (int frame = 0; frame < SPLASH_FRAMES - 1; ++frame)
    {
        Frame(SPLASH_DT);
        const std::vector<SplashScreen::Star>& after = splash->GetStars();
        for (size_t i = 0; i < after.size(); ++i)
        {
            const int width = after[i].widget->GetSizeX();
            const float moved = before[i].x + before[i].speed * SPLASH_DT;
            if (static_cast<int>(moved) < -width)
            {
                // Past the left edge by its width: back just beyond the right.
                EXPECT_EQ(static_cast<float>(width + 1024), after[i].x) << "star " << i;
                ++wraps[i];
            }
            else
            {
                EXPECT_FLOAT_EQ(moved, after[i].x) << "star " << i;
            }
            EXPECT_EQ(start[i].y, after[i].y);
            EXPECT_EQ(start[i].speed, after[i].speed);
            EXPECT_EQ(static_cast<int>(after[i].x), after[i].widget->GetX());
            EXPECT_EQ(static_cast<int>(start[i].y), after[i].widget->GetY());
        }
        before = after;
    }
    // Four seconds at 400 pixels a second or more take every star across.
    for (size_t i = 0; i < wraps.size(); ++i)
        EXPECT_GE(wraps[i], 1) << "star " << i;
}

TEST_F(SplashTest, RunsItsCourseWhateverThePlayerDoesThenGivesWayToTheMainMenu)
{
    Gui* gui = Gui::GetSingleton();
    SplashScreen* splash = new SplashScreen();
    Screens()->AddChild(splash);
    EXPECT_FALSE(gui->IsMousePointerVisible());

    // The state after so many frames: each step ends on its first frame past
    // its limit.
    struct Check
    {
        int frames;
        SplashScreen::State state;
    };
    const Check checks[] = {
        {1, SplashScreen::STATE_FADING_IN},
        {FADE_IN_FRAMES - 1, SplashScreen::STATE_FADING_IN},
        {FADE_IN_FRAMES, SplashScreen::STATE_HOLDING},
        {FADE_IN_FRAMES + HOLD_FRAMES - 1, SplashScreen::STATE_HOLDING},
        {FADE_IN_FRAMES + HOLD_FRAMES, SplashScreen::STATE_FADING_OUT},
        {SPLASH_FRAMES - 1, SplashScreen::STATE_FADING_OUT},
    };
    int frames = 0;
    for (const Check& check : checks)
    {
        while (frames < check.frames)
        {
            // Keys and clicks change nothing.
            Key(SDLK_ESCAPE);
            Key(SDLK_RETURN, '\r');
            Key(SDLK_SPACE, ' ');
            Click(512, 384);
            Frame(SPLASH_DT);
            ++frames;
            ASSERT_EQ(1u, CountScreens());
            ASSERT_EQ(splash, Find<SplashScreen>()) << "frame " << frames;
            EXPECT_FALSE(gui->IsMousePointerVisible());
            EXPECT_EQ("data/music/splash.mp3", AudioSys::GetSingleton()->GetCurrentMusicName());
        }
        EXPECT_EQ(check.state, splash->GetState()) << "after frame " << frames;
        if (frames == 1)
        {
            // Under the fade from black.
            EXPECT_TRUE(RegionNear(Show("splash-first-frame"), 0, 0, 1024, 768, Rgb{0, 0, 0}, 40));
        }
        if (frames == FADE_IN_FRAMES)
        {
            // The stars show through the picture's sky.
            const Picture held = Show("splash-holding");
            EXPECT_GT(held.ShareNear(0, 0, 1024, 300, Rgb{255, 255, 255}, 90), 0.0);
        }
    }
    // The last splash frame drawn is almost black.
    EXPECT_TRUE(RegionNear(Show("splash-last-frame"), 0, 0, 1024, 768, Rgb{0, 0, 0}, 16));

    // The frame in which the fade-out completes brings the main menu.
    Frame(SPLASH_DT);
    ASSERT_EQ(1u, CountScreens());
    EXPECT_NE(nullptr, Find<MainMenuScreen>());
    EXPECT_TRUE(gui->IsMousePointerVisible());
    // The splash music stopped; the menu music starts without waiting for a
    // fade.
    Frame(SPLASH_DT);
    EXPECT_EQ("data/music/british.mp3", AudioSys::GetSingleton()->GetCurrentMusicName());
}
