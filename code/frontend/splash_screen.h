#pragma once

#include <vector>

#include "gui/group_widget.h"

class Fade;
class ImageWidget;

// The program's first screen: the splash picture over stars streaming from
// right to left, with its music played once. It fades in from black, holds,
// fades out to black and then gives way to the next screen (the main menu
// unless the program was asked for another). It takes no
// input: the pointer is hidden throughout, so no click reaches it, and no
// key shortens it.
class SplashScreen : public GroupWidget
{
public:
    struct Star
    {
        // The left and top edges; y never changes.
        float x;
        float y;
        // Pixels per second along x, always leftwards.
        float speed;
        ImageWidget* widget;
    };

    enum State
    {
        STATE_FADING_IN = 0,
        STATE_HOLDING = 1,
        STATE_FADING_OUT = 2
    };

    // Seconds each step lasts.
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr float HOLD_SECONDS = 2.9f;

    // Makes the screen that follows the splash.
    typedef GroupWidget* (*NextScreenMaker)();

    // Without a maker the main menu follows.
    explicit SplashScreen(NextScreenMaker nextScreen = nullptr);
    ~SplashScreen() override;

    void Update(float dt) override;
    void Render() const override;

    State GetState() const { return mState; }
    const std::vector<Star>& GetStars() const { return mStars; }

private:
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    void CreateStars();
    void UpdateStars(float dt);
    // Hands the screen over to the next one.
    void Exit();

    ImageWidget* mSplashPicture;
    float mTimer;
    State mState;
    std::vector<Star> mStars;
    NextScreenMaker mNextScreen;
    Fade* mFade;
};
