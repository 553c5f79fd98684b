#pragma once

// Decides which frames of the loop are drawn. The loop updates the game at
// the pacer's full rate, but a screen that only animates (idle units,
// water, flags, the menu backdrop) is drawn again only as often as its
// animations change their pictures, which saves most of the drawing of an
// idle screen. Input, and for a while after it what it set off, is drawn at
// the full rate, and so is continuous motion (a glide, a walk, a wipe),
// which would look jerky at the animations' rate. In the fixed-step mode of
// test runs every frame is drawn, so that a picture taken after a frame is
// that frame's.
class RedrawPacer
{
public:
    // The shortest time an animation's picture shows (4 sixtieths of a
    // second): no animation changes its picture faster.
    static constexpr float IDLE_INTERVAL = 4.0f / 60.0f;
    // How long after input every frame is drawn.
    static constexpr float INPUT_HOLD = 0.5f;

    RedrawPacer();

    void SetDrawEveryFrame(bool drawEveryFrame) { mDrawEveryFrame = drawEveryFrame; }

    // Called once for every frame the loop runs, after its update of dt
    // seconds; input tells whether the frame handled input, motion whether
    // something on screen moves continuously. True when the frame is to be
    // drawn.
    bool NextFrame(float dt, bool input, bool motion);

private:
    bool mDrawEveryFrame;
    float mSinceDrawn;
    float mInputHoldLeft;
};
