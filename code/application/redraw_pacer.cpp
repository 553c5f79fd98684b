#include "application/redraw_pacer.h"

namespace
{
    // A frame is drawn when the next would come later than the interval
    // asks, so that frames of about 16 ms draw every fourth and not every
    // fifth.
    const float EARLY_BY = 0.008f;
}

RedrawPacer::RedrawPacer() : mDrawEveryFrame(false), mSinceDrawn(0.0f), mInputHoldLeft(0.0f)
{
}

bool RedrawPacer::NextFrame(float dt, bool input, bool motion)
{
    mSinceDrawn += dt;
    if (input)
        mInputHoldLeft = INPUT_HOLD;
    else
        mInputHoldLeft -= dt;
    const bool draw =
        mDrawEveryFrame || motion || mInputHoldLeft > 0.0f || mSinceDrawn + EARLY_BY >= IDLE_INTERVAL;
    if (draw)
        mSinceDrawn = 0.0f;
    return draw;
}
