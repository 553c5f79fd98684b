#pragma once

#include "application/frame_observer.h"
#include "gui/gui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Steps run between the frames of the program's own loop, each until it
// returns true; after the last, or after too many frames, the program
// quits. Real input sent by a step reaches the program in the frames after.
class FrameScript : public FrameObserver
{
public:
    typedef std::function<bool()> Step;

    void Add(const std::string& name, const Step& step) { mSteps.push_back({name, step}); }
    // Runs after every frame's update (a second screen, counters).
    void EveryFrame(const std::function<void(float)>& action) { mEveryFrame = action; }

    void FrameUpdated(float dt) override
    {
        mSeconds += dt;
        if (mEveryFrame)
            mEveryFrame(dt);
    }

    void FrameShown() override
    {
        ++mFrames;
        if (mStep >= mSteps.size() || mStepFrames > MAX_STEP_FRAMES)
        {
            if (mStep < mSteps.size())
                ADD_FAILURE() << "the script stopped at \"" << mSteps[mStep].name << "\"";
            Gui::GetSingleton()->SetQuit();
            return;
        }
        if (mSteps[mStep].step())
        {
            if (std::getenv("FRAME_SCRIPT_TRACE"))
                std::printf("%8.2f s %6d frames: %s\n", mSeconds, mFrames, mSteps[mStep].name.c_str());
            ++mStep;
            mStepFrames = 0;
        }
        else
        {
            ++mStepFrames;
        }
    }

    bool IsDone() const { return mStep == mSteps.size(); }
    float GetSeconds() const { return mSeconds; }
    int GetStepFrames() const { return mStepFrames; }

private:
    // Far more than any step waits, on the slowest build.
    static const int MAX_STEP_FRAMES = 1500;

    struct Named
    {
        std::string name;
        Step step;
    };
    std::vector<Named> mSteps;
    std::function<void(float)> mEveryFrame;
    size_t mStep = 0;
    int mFrames = 0;
    int mStepFrames = 0;
    float mSeconds = 0.0f;
};
