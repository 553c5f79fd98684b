#pragma once

// Decides which frames of the loop are drawn. The loop updates the game at
// the pacer's full rate and draws every frame, unless what is shown says
// that it only animates (an idle battle or campaign map: idle units, water,
// flags): such a frame is drawn again only as often as animations change
// their pictures, which saves most of the drawing of an idle screen. Input,
// and for a while after it what it set off, is drawn at the full rate.
// Whatever moves continuously (the menu backdrop, a glide, a walk, a slide,
// a wipe) never says that it only animates, so it is drawn every frame.
class RedrawPacer
{
public:
    // The shortest time an animation's picture shows (4 sixtieths of a
    // second): no animation changes its picture faster.
    static constexpr float IDLE_INTERVAL = 4.0f / 60.0f;
    // How long after input every frame is drawn.
    static constexpr float INPUT_HOLD = 0.5f;

    RedrawPacer();

    // Every frame is drawn, whatever is shown: the fixed-step mode of test
    // runs, so that a picture taken after a frame is that frame's.
    void SetDrawEveryFrame(bool drawEveryFrame) { mDrawEveryFrame = drawEveryFrame; }

    // Called once for every frame the loop runs, after its update of dt
    // seconds; input tells whether the frame handled input, onlyAnimating
    // whether everything shown said that it changes no faster than its
    // animations. True when the frame is to be drawn: every frame that does
    // not only animate and the first that does after it, which shows where
    // a motion ended.
    bool NextFrame(float dt, bool input, bool onlyAnimating);

private:
    bool mDrawEveryFrame;
    float mSinceDrawn;
    float mInputHoldLeft;
    bool mLastOnlyAnimating;
};
