#pragma once

#include "problem_note.h"
#include "support/screen/gui_driver.h"
#include "tally.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

class ButtonWidget;
class GroupWidget;
class PopupWidget;
class Widget;

// The hands and eyes of a long session: it runs the program's frames with a
// fixed step in this process (GuiDriver), gives real input on the process's
// own X server, finds what a player would click in the widget tree, draws
// every choice from one seeded generator, and keeps the time budget, the
// tally and the log. A step that does not find what the game should have
// shown calls Problem(), which keeps a screenshot; the caller goes on as
// well as it can, and the run fails with the list of problems at its end.
class PlayDriver
{
public:
    PlayDriver(unsigned seed, std::chrono::seconds budget, const std::string& shotPrefix);

    // Frames of the fixed step. FramesUntil stops when the condition holds
    // (true) or after maxFrames (false); a wall-clock deadline only guards
    // against a frame count far too large for a slow machine.
    void Frames(int count);
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames);

    // Real input, each seen by the GUI before it returns; false when the
    // harness could not deliver it.
    bool Click(int x, int y, int button = 1);
    bool ClickWidget(const Widget* widget, int button = 1);
    // The visible, enabled button that reads so (a text button, or a
    // picture button by its tooltip); false when there is none.
    bool ClickButton(const std::string& text);
    bool Key(const std::string& key);
    bool Type(const std::string& text);
    bool Drag(int fromX, int fromY, int toX, int toY);
    // Where the pointer waits between clicks: over nothing that reacts, and
    // away from the edges that scroll the battle map.
    bool Rest();

    // What a player sees: the buttons shown and enabled below the group
    // (the whole GUI when null), skipping hidden and disabled groups.
    std::vector<const ButtonWidget*> VisibleButtons(const GroupWidget* inside = nullptr) const;
    const ButtonWidget* FindButton(const std::string& text, const GroupWidget* inside = nullptr) const;
    static std::string ButtonText(const ButtonWidget* button);
    // The one popup shown, its text, and a click on one of its answers.
    const PopupWidget* Popup() const;
    std::string PopupText() const;
    bool AnswerPopup(const std::string& answer);

    // Choices drawn from the session's generator.
    int Pick(int count);
    bool Chance(int percent);
    std::mt19937& Generator() { return mRandom; }

    bool TimeLeft() const;
    long GetFrameCount() const { return mFrames; }
    // Seconds since the session began, for the log.
    long Elapsed() const;

    // A line of the session's log, with the time and frame.
    void Log(const std::string& line) const;
    // A step did not find what it expected: logged with a screenshot, and
    // kept for the list at the end.
    void Problem(const std::string& what);
    const std::vector<ProblemNote>& GetProblems() const { return mProblems; }

    Tally& Counts() { return mTally; }

    // Moved on by every step, read by the watchdog that tells a hang.
    static std::atomic<long> sHeartbeat;

private:
    bool MoveTo(int x, int y);
    bool Press(int button, bool down);
    // Input sent that the program did not see: a problem, and false.
    bool InputLost(const std::string& what);

    GuiDriver mGui;
    std::mt19937 mRandom;
    std::chrono::steady_clock::time_point mStart;
    std::chrono::seconds mBudget;
    std::string mShotPrefix;
    long mFrames;
    std::vector<ProblemNote> mProblems;
    Tally mTally;
};
