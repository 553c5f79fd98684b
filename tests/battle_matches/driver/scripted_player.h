#pragma once

#include "application/frame_observer.h"
#include "support/screen/x_input.h"

#include <functional>
#include <string>
#include <vector>

class Widget;

// A scenario played as a person plays it, one step after another: a step
// gives its input (clicks, keys, typing on the program's own X server),
// then waits, frame by frame, until the screen shows what the input meant.
// A step not met within its time (the frames' own, which in a fixed-step
// run is the same however fast the machine is), or a check that does not
// hold, ends the run as failed (its line on standard error, the frame then shown saved as
// failed.png); after the last step the program quits.
class ScriptedPlayer : public FrameObserver
{
public:
    typedef std::function<void()> Action;
    typedef std::function<bool()> Condition;

    // Seconds of the frames' time: far longer than any screen takes to
    // come, however slowly its frames are drawn.
    static const int STEP_SECONDS = 60;

    explicit ScriptedPlayer(const std::string& outputFolder);

    // The input once, then frames until `shown` holds.
    void Step(const std::string& name, const Action& act, const Condition& shown, int seconds = STEP_SECONDS);
    // Frames, without input, until `shown` holds.
    void WaitFor(const std::string& name, const Condition& shown, int seconds = STEP_SECONDS);
    // What must hold at this point, at once.
    void Check(const std::string& name, const Condition& holds);
    // Something done between frames that is not input, such as keeping a
    // file for the test.
    void Do(const std::string& name, const Action& act);
    // Saves the frame shown a few frames later (fades in the GUI have run
    // their course by then) as <output folder>/<name>.png.
    void Shoot(const std::string& name);
    // A left click in the middle of the widget; without one the run fails.
    void Click(const Widget* widget, const std::string& what);
    XInput& GetInput() { return mInput; }
    // Ends the run as failed, naming the step it was at.
    void Fail(const std::string& line);

    void FrameUpdated(float dt) override;
    void FrameShown() override;

    bool Passed() const { return mFinished && !mFailed; }

private:
    struct Entry
    {
        std::string name;
        Action act;
        Condition until;
        int seconds;
    };

    void Add(const Entry& entry);
    void Finish();

    std::string mOutputFolder;
    XInput mInput;
    std::vector<Entry> mEntries;
    size_t mNext;
    bool mActed;
    // The frames' time since the current step began.
    float mStepSeconds;
    bool mFinished;
    bool mFailed;
};
