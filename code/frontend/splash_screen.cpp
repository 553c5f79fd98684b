/*
 * Shows a splash picture over drifting stars, with music, behind a fade that runs in three states:
 * fading in, holding for HOLD_SECONDS, then fading out. The timer resets at each change, so it
 * counts time in the current state. When the fade-out completes, Exit hands over to the next
 * screen.
 */
#include "frontend/splash_screen.h"

#include "audio/audio_sys.h"
#include "frontend/main_menu_screen.h"
#include "frontend/screen_destination.h"
#include "gui/gui.h"
#include "gui/transitions/fade.h"
#include "gui/widgets/image_widget.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

namespace
{
    // Large stars are few and fast, small ones many and slow, which gives
    // the field its depth.
    struct StarRun
    {
        const char* image;
        int count;
        int minSpeed;
        int maxSpeed;
    };

    // Forty-eight stars in all; each speed is drawn between the two bounds and counts per unit of
    // dt.
    const StarRun STAR_RUNS[] = {
        {"data/splash/star_large.png", 8, 600, 800},
        {"data/splash/star_medium.png", 16, 500, 700},
        {"data/splash/star_small.png", 24, 400, 600},
    };
}

SplashScreen::SplashScreen(NextScreenMaker nextScreen)
    : GroupWidget(0, 0), mSplashPicture(nullptr), mTimer(0.0f), mState(STATE_FADING_IN), mNextScreen(nextScreen),
      mFade(nullptr)
{
    CreateStars();

    // Drawn over the stars, which show through where it is transparent.
    mSplashPicture = new ImageWidget(0, 0, RenderSys::GetSingleton()->GetImageManager()->GetImage(
                                               "data/splash/splash.png"),
                                     1.0f, 1.0f, 1.0f, 1.0f);
    AddChild(mSplashPicture, ADD_AT_END);

    AudioSys::GetSingleton()->PlayMusic("data/music/splash.mp3", false);
    // Hidden for the whole splash; Exit shows it again.
    Gui::GetSingleton()->ShowMousePointer(false);
    // Update swaps this for a fade whose two groups of four values are exchanged, the same fade
    // run the other way.
    mFade = new Fade(FADE_SECONDS, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

SplashScreen::~SplashScreen()
{
    delete mFade;
}

void SplashScreen::CreateStars()
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    const int screenX = renderSys->GetScreenSizeX();
    const int screenY = renderSys->GetScreenSizeY();
    for (const StarRun& run : STAR_RUNS)
    {
        const Image* image = renderSys->GetImageManager()->GetImage(run.image);
        for (int i = 0; i < run.count; ++i)
        {
            // The stars are looks only: they draw from the decorations'
            // generator, never from the match's, whatever runs beside them.
            Star star;
            star.x = static_cast<float>(DecorationRandomBetween(0, screenX));
            star.y = static_cast<float>(DecorationRandomBetween(0, screenY));
            // Negative, so every star moves left: at speed 600 and dt 0.02 it moves 12 pixels.
            star.speed = -static_cast<float>(DecorationRandomBetween(run.minSpeed, run.maxSpeed));
            star.widget = new ImageWidget(static_cast<int>(star.x), static_cast<int>(star.y), image, 1.0f, 1.0f,
                                          1.0f, 1.0f);
            AddChild(star.widget, ADD_AT_END);
            mStars.push_back(star);
        }
    }
}

void SplashScreen::Update(float dt)
{
    GroupWidget::Update(dt);
    mTimer += dt;
    mFade->Update(dt);
    UpdateStars(dt);

    switch (mState)
    {
    case STATE_FADING_IN:
        if (mFade->IsComplete())
        {
            mTimer = 0.0f;
            mState = STATE_HOLDING;
        }
        break;
    case STATE_HOLDING:
        // The ratio reaches 1 once the timer has run HOLD_SECONDS in this state.
        if (Clamped(0.0f, mTimer / HOLD_SECONDS, 1.0f) >= 1.0f)
        {
            mTimer = 0.0f;
            mState = STATE_FADING_OUT;
            delete mFade;
            mFade = new Fade(FADE_SECONDS, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
        }
        break;
    case STATE_FADING_OUT:
        if (mFade->IsComplete())
            Exit();
        break;
    }
}

void SplashScreen::UpdateStars(float dt)
{
    const int screenX = RenderSys::GetSingleton()->GetScreenSizeX();
    for (Star& star : mStars)
    {
        star.x += star.speed * dt;
        const int width = star.widget->GetSizeX();
        const int x = static_cast<int>(star.x);
        // A star that has left by the left edge is moved just past the right one: width 16 on an
        // 800 wide screen jumps from below -16 to 816.
        if (x < -width)
            star.x = static_cast<float>(width + screenX);
        else if (x > width + screenX)
            star.x = static_cast<float>(-width);
        star.widget->SetX(static_cast<int>(star.x));
    }
}

void SplashScreen::Render() const
{
    // The fade is drawn after the children, so it covers both the stars and the picture.
    GroupWidget::Render();
    mFade->Render();
}

void SplashScreen::Exit()
{
    // The piece may still be playing; the next screen brings its own music.
    AudioSys::GetSingleton()->StopMusic();
    // With no maker given, the main menu follows.
    ReplaceScreen(this, mNextScreen ? mNextScreen() : new MainMenuScreen());
    // The current screen is only removed here and deleted at the group's next update, so this line
    // still runs on a live object.
    Gui::GetSingleton()->ShowMousePointer(true);
}
