/*
 * Plays a queue of steps one after another between frames. Step, WaitFor, Check, Do and Shoot only
 * append entries. The frame loop then calls FrameUpdated to add each frame's time and FrameShown
 * to advance. Each entry acts once, then its condition is tested every frame until it holds or its
 * seconds of frame time run out. Both Fail and the end of the queue mark the run finished and ask
 * the GUI to quit.
 */
#include "scripted_player.h"

#include "gui/gui.h"
#include "gui/widget.h"
#include "support/screen/in_process_display.h"
#include "support/screen/picture.h"
#include "support/screen/widget_search.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
    // Frames between a shot's request and the shot.
    const int SHOT_SETTLE_FRAMES = 20;

    const char* DisplayName()
    {
        const char* display = std::getenv("DISPLAY");
        // The display falls back to ":0" when DISPLAY is unset; the X input that clicks and types
        // uses this name.
        return display ? display : ":0";
    }
}

ScriptedPlayer::ScriptedPlayer(const std::string& outputFolder)
    : mOutputFolder(outputFolder), mInput(DisplayName()), mNext(0), mActed(false), mStepSeconds(0.0f),
      mFinished(false), mFailed(false)
{
}

void ScriptedPlayer::Add(const Entry& entry)
{
    mEntries.push_back(entry);
}

void ScriptedPlayer::Step(const std::string& name, const Action& act, const Condition& shown, int seconds)
{
    Add(Entry{name, act, shown, seconds});
}

void ScriptedPlayer::WaitFor(const std::string& name, const Condition& shown, int seconds)
{
    Add(Entry{name, nullptr, shown, seconds});
}

void ScriptedPlayer::Check(const std::string& name, const Condition& holds)
{
    Add(Entry{name, nullptr, holds, 0});
}

void ScriptedPlayer::Do(const std::string& name, const Action& act)
{
    Add(Entry{name, act, [] { return true; }, 0});
}

void ScriptedPlayer::Shoot(const std::string& name)
{
    // The counter is shared by the condition's copies, so it survives from frame to frame. The
    // first 19 tests return false, and the 20th saves the picture.
    std::shared_ptr<int> frames = std::make_shared<int>(0);
    const std::string path = mOutputFolder + "/" + name + ".png";
    Add(Entry{"shoot " + name, nullptr,
              [frames, path] {
                  if (++*frames < SHOT_SETTLE_FRAMES)
                      return false;
                  // A failed save keeps the shot unmet, so the run fails only when its
                  // STEP_SECONDS run out.
                  return CaptureShownFrame().SavePng(path);
              },
              STEP_SECONDS});
}

void ScriptedPlayer::Click(const Widget* widget, const std::string& what)
{
    if (!widget)
    {
        Fail("nothing to click for " + what);
        return;
    }
    int x = 0;
    int y = 0;
    CentreOf(widget, x, y);
    if (!mInput.ClickAt(x, y))
        Fail("xdotool could not click " + what);
}

void ScriptedPlayer::FrameUpdated(float dt)
{
    // Only frame time counts, so a step's time out does not depend on how fast frames are drawn.
    mStepSeconds += dt;
}

void ScriptedPlayer::FrameShown()
{
    // Each step in turn; steps met at once (checks, a condition that
    // already holds) do not wait for another frame.
    while (!mFinished)
    {
        if (mNext >= mEntries.size())
        {
            Finish();
            return;
        }
        const Entry& entry = mEntries[mNext];
        if (!mActed)
        {
            mActed = true;
            mStepSeconds = 0.0f;
            if (entry.act)
            {
                entry.act();
                // An action can fail the run itself, for example by a Click on a null widget. Then
                // nothing more is tested.
                if (mFinished)
                    return;
                // Input reaches the program at a later frame's events.
                if (entry.seconds > 0)
                    return;
            }
        }
        // A met entry moves on within the same call, so a run of checks and Do entries all pass in
        // one frame.
        if (entry.until())
        {
            ++mNext;
            mActed = false;
            continue;
        }
        // Zero-second entries (Check, Do) fail on their first false test. Others wait until
        // mStepSeconds, reset when the entry acted, reaches their limit; a 60 s step fails on the
        // first frame after 60 s of frame time.
        if (mStepSeconds >= entry.seconds)
            Fail(entry.seconds == 0 ? "does not hold" : "not met in " + std::to_string(entry.seconds) + " s");
        return;
    }
}

void ScriptedPlayer::Fail(const std::string& line)
{
    // The failure names the current entry; a failure once the queue has run out is named as after
    // the last step.
    const std::string step = mNext < mEntries.size() ? mEntries[mNext].name : std::string("after the last step");
    std::fprintf(stderr, "CHECK FAILED %s: %s\n", step.c_str(), line.c_str());
    // The frame then shown is saved before the quit, to show what the screen held at the failure.
    CaptureShownFrame().SavePng(mOutputFolder + "/failed.png");
    mFailed = true;
    Finish();
}

void ScriptedPlayer::Finish()
{
    mFinished = true;
    Gui::GetSingleton()->SetQuit();
}
