#include "application/frame_pacer.h"

#include "application/frame_clock.h"
#include "utils/math.h"

FramePacer::FramePacer(FrameClock& clock) : mClock(clock), mLast(0), mFixedStep(false), mSteppedTicks(0)
{
}

void FramePacer::SetFixedStep(bool fixedStep)
{
    mFixedStep = fixedStep;
}

void FramePacer::Start()
{
    mLast = mClock.GetTicks();
}

float FramePacer::WaitForNextFrame()
{
    if (mFixedStep)
    {
        mSteppedTicks += MIN_FRAME_MS;
        return static_cast<float>(MIN_FRAME_MS) / 1000.0f;
    }
    // Unsigned arithmetic: a wrap of the clock does no harm.
    unsigned int elapsed = mClock.GetTicks() - mLast;
    while (elapsed < MIN_FRAME_MS)
    {
        // SDL_Delay may oversleep by a scheduler tick, so it is never asked
        // for the last millisecond.
        if (elapsed + 1 < MIN_FRAME_MS)
            mClock.Delay(MIN_FRAME_MS - 1 - elapsed);
        elapsed = mClock.GetTicks() - mLast;
    }
    elapsed = Min<unsigned int>(elapsed, MAX_STEP_MS);
    mLast = mClock.GetTicks();
    return static_cast<float>(elapsed) / 1000.0f;
}
