#include "application/redraw_pacer.h"

namespace
{
    // A frame is drawn when the next would come later than the interval
    // asks, so that frames of about 16 ms draw every fourth and not every
    // fifth.
    const float EARLY_BY = 0.008f;
}

RedrawPacer::RedrawPacer()
    : mDrawEveryFrame(false), mSinceDrawn(0.0f), mInputHoldLeft(0.0f), mLastOnlyAnimating(true)
{
}

bool RedrawPacer::NextFrame(float dt, bool input, bool onlyAnimating)
{
    mSinceDrawn += dt;
    if (input)
        mInputHoldLeft = INPUT_HOLD;
    else
        mInputHoldLeft -= dt;
    // The frame in which a motion ended shows where it ended: it is drawn
    // too, not an animation's interval later.
    const bool draw = mDrawEveryFrame || !onlyAnimating || !mLastOnlyAnimating || mInputHoldLeft > 0.0f ||
                      mSinceDrawn + EARLY_BY >= IDLE_INTERVAL;
    mLastOnlyAnimating = onlyAnimating;
    if (draw)
        mSinceDrawn = 0.0f;
    return draw;
}
