/*
 * Toggles dim and bright whenever the current phase's time elapses, carrying leftover time over.
 */
#include "game_view/marker_flash.h"

void MarkerFlash::Update(float dt)
{
    mTimer += dt;
    const float phase = mDim ? DIM_SECONDS : BRIGHT_SECONDS;
    if (mTimer >= phase)
    {
        mDim = !mDim;
        mTimer -= phase;
    }
}
