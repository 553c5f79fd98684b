#pragma once

#include "application/frame_observer.h"
#include "support/screen/x_input.h"

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Game;
class GameView;
class GameViewState;
class MatchScenario;
class Widget;

// Plays a match between the program's frames as a person would: it reads
// the match (never changes it) and acts only by clicks and keys on the
// program's own X server. What it does is its scenario's; this class keeps
// the rhythm: one input at a time, then a wait until the screen rests
// again and a check that the match changed as the input meant. A check that
// fails, a turn past the cap, a broken connection or a screen that never
// rests is written down and ends the run; the mission's end ends it too.
// Each state the screen shows is photographed once into the output folder.
class TestPlayer : public FrameObserver
{
public:
    TestPlayer(GameView& view, MatchScenario& scenario, const std::string& outputFolder);

    void FrameUpdated(float dt) override;
    void FrameShown() override;

    bool IsDone() const { return mDone; }
    // Every check that failed, one line each.
    const std::vector<std::string>& GetFailures() const { return mFailures; }

    // For the scenario.
    const Game& GetGame() const;
    GameView& GetView() const { return mView; }
    // Frames and seconds the current state has been shown.
    int GetStateFrames() const { return mStateFrames; }
    float GetStateSeconds() const { return mStateSeconds; }
    // The screen waits for the player: no state queued, none of the states
    // that play something out by themselves (moves, battles, banners).
    bool IsResting() const;
    // A turn of a side played at this computer, screen resting, match running.
    bool IsLocalTurnResting() const;

    // Input. A click on a tile that is not well inside the map part of the
    // screen clicks the mini map instead to bring it there and returns false.
    bool ClickTile(int tileX, int tileY);
    void ClickWidget(const Widget& widget);
    void PressKey(const std::string& key);

    // The input just given meant this: checked once the screen has rested
    // again (or holds earlier).
    void Expect(const std::string& action, const std::function<bool()>& holds);
    void Fail(const std::string& line);
    // Saves the shown frame as <output>/<name>.png.
    void Shoot(const std::string& name);
    // Ends the run now (the mission's end does it by itself): writes the
    // match and players blocks and the result file, and quits the loop.
    void Finish();

private:
    struct Expectation
    {
        std::string action;
        std::function<bool()> holds;
        int frames = 0;
    };

    void ReleaseHeldKey();
    void CountStateFrames();
    void ShootStateOnce();
    bool IsShotPending() const;
    bool CheckExpectation();
    void EndAfterMission();
    void WriteResult();

    GameView& mView;
    MatchScenario& mScenario;
    std::string mOutputFolder;
    XInput mInput;
    bool mDone;
    // Clicks and key presses given so far, and the keys pressed down; the
    // key held down until the program has had a frame with it.
    int mInputsGiven;
    int mKeyDownsGiven;
    std::string mHeldKey;
    int mCooldown;
    bool mHasExpectation;
    Expectation mExpectation;
    std::vector<std::string> mFailures;
    std::set<std::string> mShotStates;
    const GameViewState* mLastState;
    int mStateFrames;
    float mStateSeconds;
    float mLastDt;
    float mRunSeconds;
    int mFrames;
    int mActions;
    int mOverFrames;
    bool mEndChecked;
    // The frames' time since the last input.
    float mIdleSeconds;
    // Only for the result: how long the run took.
    std::chrono::steady_clock::time_point mStart;
};
