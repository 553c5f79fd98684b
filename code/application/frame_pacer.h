#pragma once

class FrameClock;

// Keeps frames at least 16 ms apart (at most 62.5 a second) and gives each
// frame its time step, clamped to 66 ms so that a slow frame slows the game
// down instead of making it jump. In the fixed-step mode of test runs no
// frame waits and each takes exactly 16 ms, whatever the clock says, so
// that a run plays the same frames however fast the machine is.
class FramePacer
{
public:
    static constexpr unsigned int MIN_FRAME_MS = 16;
    static constexpr unsigned int MAX_STEP_MS = 66;

    // The clock is not owned.
    explicit FramePacer(FrameClock& clock);

    // The previous frame is taken to have begun now.
    void Start();
    // Waits until MIN_FRAME_MS have passed since the previous frame, then
    // returns the step in seconds, 0.016 to 0.066. The wait sleeps for all
    // but its last millisecond, which it spends reading the clock so that
    // the frame starts on time without holding a core for the rest.
    // In the fixed-step mode: MIN_FRAME_MS at once.
    float WaitForNextFrame();

    void SetFixedStep(bool fixedStep);
    bool IsFixedStep() const { return mFixedStep; }
    // The milliseconds of the frames stepped in the fixed-step mode so far:
    // the program's time in that mode.
    unsigned int GetSteppedTicks() const { return mSteppedTicks; }

private:
    FrameClock& mClock;
    unsigned int mLast;
    bool mFixedStep;
    unsigned int mSteppedTicks;
};
