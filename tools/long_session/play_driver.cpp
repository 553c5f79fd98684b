/*
 * Runs the program's GUI frame by frame at a fixed step and sends real pointer and key events
 * through the in-process X display, each one confirmed against the program's mouse or keyboard
 * state. Frames advances the GUI, and FramesUntil is the bounded poll that every wait is built on.
 * Click, Key and Drag are made of MoveTo and Press, and a failure in any of them becomes a problem
 * through InputLost. The driver also holds the seeded generator behind Pick and Chance, the time
 * budget, and the problems with their screenshots.
 */
#include "play_driver.h"

#include "gui/gui.h"
#include "gui/widgets/button_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/popup_widget.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "support/screen/in_process_display.h"
#include "support/screen/x_input.h"
#include "support/screen/picture.h"
#include "support/screen/widget_search.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <map>
#include <sstream>

namespace
{
    // Each frame moves the game on by 1/60 s, whatever time passes on the wall clock.
    const float FRAME_STEP = 1.0f / 60.0f;
    // The last guard of a frame count: a sanitizer build on a busy machine
    // runs a frame in well under a second.
    const double SECONDS_PER_FRAME_AT_WORST = 1.0;
    // The point where Rest parks the pointer.
    const int REST_X = 600;
    const int REST_Y = 700;
    // Real input reaches the program within a few frames.
    const int INPUT_FRAMES = 120;
    // The keys the session presses, as xdotool names them and as the
    // program's keyboard state knows them.
    const std::map<std::string, SDLKey> KEYS = {
        {"Escape", SDLK_ESCAPE}, {"Return", SDLK_RETURN}, {"space", SDLK_SPACE}, {"Tab", SDLK_TAB},
        {"g", SDLK_g},           {"m", SDLK_m},           {"1", SDLK_1},         {"Up", SDLK_UP},
        {"Down", SDLK_DOWN},     {"Left", SDLK_LEFT},     {"Right", SDLK_RIGHT}, {"F1", SDLK_F1},
        {"BackSpace", SDLK_BACKSPACE}};

    // Depth first, in child order, so FindButton returns the first match in tree order. A hidden
    // or disabled group stops the descent, and a button of zero size is left out. A widget that is
    // both a button and a group is added and also searched.
    void CollectVisibleButtons(const GroupWidget* group, std::vector<const ButtonWidget*>& found)
    {
        if (!group->IsVisible() || group->IsDisabled())
            return;
        for (unsigned i = 0; i < group->GetChildCount(); ++i)
        {
            const Widget* child = group->GetChild(i);
            if (const ButtonWidget* button = dynamic_cast<const ButtonWidget*>(child))
            {
                if (!button->IsDisabled() && button->GetSizeX() > 0 && button->GetSizeY() > 0)
                    found.push_back(button);
            }
            if (const GroupWidget* inner = dynamic_cast<const GroupWidget*>(child))
                CollectVisibleButtons(inner, found);
        }
    }

    // Failed parts recorded outside any test. Key and Type compare this count before and after a
    // GUI helper call, and a rise means the helper recorded a failure.
    int FailedParts()
    {
        const ::testing::TestResult& result = ::testing::UnitTest::GetInstance()->ad_hoc_test_result();
        int failed = 0;
        for (int i = 0; i < result.total_part_count(); ++i)
            failed += result.GetTestPartResult(i).failed() ? 1 : 0;
        return failed;
    }
}

// Bumped on every frame and on every input action. Being atomic, it can be read from another
// thread while the session plays.
std::atomic<long> PlayDriver::sHeartbeat(0);

// The generator is seeded with the session's seed, so a run with the same seed draws the same
// numbers in the same order.
PlayDriver::PlayDriver(unsigned seed, std::chrono::seconds budget, const std::string& shotPrefix)
    : mRandom(seed), mStart(std::chrono::steady_clock::now()), mBudget(budget), mShotPrefix(shotPrefix), mFrames(0)
{
    mGui.Attach();
}

void PlayDriver::Frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        mGui.RunFrame(FRAME_STEP);
        ++mFrames;
        ++sHeartbeat;
    }
}

// The condition is checked before each frame, over at most maxFrames frames, and once more after
// the loop, so it counts when it holds after the last frame. A wall-clock deadline of one second a
// frame stops a slow run early. With maxFrames 0 the call is a single check.
bool PlayDriver::FramesUntil(const std::function<bool()>& condition, int maxFrames)
{
    // The wait's wall-clock bound in milliseconds: 600 frames give 600,000 ms.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(maxFrames * SECONDS_PER_FRAME_AT_WORST * 1000));
    for (int i = 0; i < maxFrames; ++i)
    {
        if (condition())
            return true;
        Frames(1);
        if (std::chrono::steady_clock::now() > deadline)
            break;
    }
    return condition();
}

// Always false, so a caller can return its result directly.
bool PlayDriver::InputLost(const std::string& what)
{
    mTally.Count("input not seen by the program");
    Problem(what + " was not seen by the program");
    return false;
}

// A move to where the pointer already stands needs no event and no wait.
bool PlayDriver::MoveTo(int x, int y)
{
    const Mouse* mouse = Mouse::GetSingleton();
    if (mouse->GetX() == x && mouse->GetY() == y)
        return true;
    if (!InProcessDisplay::GetInput().MouseMove(x, y) ||
        !FramesUntil([&] { return mouse->GetX() == x && mouse->GetY() == y; }, INPUT_FRAMES))
        return InputLost("the pointer's move to " + std::to_string(x) + "," + std::to_string(y));
    return true;
}

bool PlayDriver::Press(int button, bool down)
{
    // The GUI has the button's event once the frame's mouse state shows it:
    // a count of events seen by a widget would miss those whose screen the
    // event itself took down.
    XInput input = InProcessDisplay::GetInput();
    const Mouse* mouse = Mouse::GetSingleton();
    const Mouse::Button which = static_cast<Mouse::Button>(button);
    // The same number names the button for XInput and, once cast, for Mouse.
    const bool sent = down ? input.MouseDown(button) : input.MouseUp(button);
    if (!sent || !FramesUntil([&] { return down ? mouse->IsButtonDown(which) : mouse->IsButtonUp(which); },
                              INPUT_FRAMES))
        return InputLost(std::string(down ? "the press of button " : "the release of button ") +
                         std::to_string(button));
    return true;
}

bool PlayDriver::Click(int x, int y, int button)
{
    // A click counts as a heartbeat even before any frame runs.
    ++sHeartbeat;
    if (!MoveTo(x, y))
        return false;
    if (!Press(button, true))
    {
        // A release is sent anyway, unchecked, so that a press the program sees late is not left
        // held.
        InProcessDisplay::GetInput().MouseUp(button);
        return false;
    }
    return Press(button, false);
}

bool PlayDriver::ClickWidget(const Widget* widget, int button)
{
    int x = 0;
    int y = 0;
    CentreOf(widget, x, y);
    return Click(x, y, button);
}

bool PlayDriver::ClickButton(const std::string& text)
{
    // Searches every visible button on screen; false when none has that text.
    const ButtonWidget* button = FindButton(text);
    return button && ClickWidget(button);
}

bool PlayDriver::Key(const std::string& key)
{
    ++sHeartbeat;
    const auto known = KEYS.find(key);
    // A key not in KEYS goes through the GUI helper, and only its failure count tells whether it
    // worked.
    if (known == KEYS.end())
    {
        const int failed = FailedParts();
        mGui.PressKey(key);
        return FailedParts() == failed || InputLost("the key " + key);
    }
    XInput input = InProcessDisplay::GetInput();
    const Keyboard* keyboard = Keyboard::GetSingleton();
    const SDLKey code = known->second;
    // When the key is not seen going down, the release is still sent so that it is not left held.
    if (!input.KeyDown(key) || !FramesUntil([&] { return keyboard->IsKeyDown(code); }, INPUT_FRAMES))
    {
        input.KeyUp(key);
        return InputLost("the key " + key + " going down");
    }
    if (!input.KeyUp(key) || !FramesUntil([&] { return keyboard->IsKeyUp(code); }, INPUT_FRAMES))
        return InputLost("the key " + key + " coming up");
    return true;
}

bool PlayDriver::Type(const std::string& text)
{
    ++sHeartbeat;
    const int failed = FailedParts();
    mGui.TypeText(text);
    // As for unknown keys: a rise in failed parts marks the text as lost.
    return FailedParts() == failed || InputLost("the text " + text);
}

bool PlayDriver::Drag(int fromX, int fromY, int toX, int toY)
{
    ++sHeartbeat;
    if (!MoveTo(fromX, fromY) || !Press(1, true))
        return false;
    // Six integer steps: a drag from x 100 to x 160 moves through 110, 120, up to 160. A lost step
    // is already a problem, and the drag goes on to the release.
    const int steps = 6;
    for (int step = 1; step <= steps; ++step)
        MoveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
    return Press(1, false);
}

bool PlayDriver::Rest()
{
    return MoveTo(REST_X, REST_Y);
}

std::vector<const ButtonWidget*> PlayDriver::VisibleButtons(const GroupWidget* inside) const
{
    std::vector<const ButtonWidget*> found;
    // A null group means the whole top-level group.
    CollectVisibleButtons(inside ? inside : Gui::GetSingleton()->GetTopLevelGroupWidget(), found);
    return found;
}

// Text widgets are known by their text, other buttons by their tooltip, so an icon button is found
// by its tooltip.
std::string PlayDriver::ButtonText(const ButtonWidget* button)
{
    if (const ClickableTextWidget* text = dynamic_cast<const ClickableTextWidget*>(button))
        return text->GetText();
    return button->GetTooltip();
}

const ButtonWidget* PlayDriver::FindButton(const std::string& text, const GroupWidget* inside) const
{
    for (const ButtonWidget* button : VisibleButtons(inside))
        if (ButtonText(button) == text)
            return button;
    return nullptr;
}

const PopupWidget* PlayDriver::Popup() const
{
    return FindPopup();
}

std::string PlayDriver::PopupText() const
{
    return ::PopupText();
}

bool PlayDriver::AnswerPopup(const std::string& answer)
{
    const PopupWidget* popup = Popup();
    // The search stays inside the popup, so a button of the same name behind it is never clicked.
    const ButtonWidget* button = popup ? FindButton(answer, popup) : nullptr;
    return button && ClickWidget(button);
}

int PlayDriver::Pick(int count)
{
    // A count of 0 or 1 gives 0 without a draw, so such calls do not advance the generator.
    if (count <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(mRandom);
}

bool PlayDriver::Chance(int percent)
{
    // Chance(35) holds for the draws 0 to 34: 35 of 100.
    return Pick(100) < percent;
}

bool PlayDriver::TimeLeft() const
{
    // Run checks this only between activities, so a session can run past its budget by one
    // activity.
    return std::chrono::steady_clock::now() - mStart < mBudget;
}

long PlayDriver::Elapsed() const
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - mStart).count());
}

void PlayDriver::Log(const std::string& line) const
{
    // Seconds elapsed, padded to 5 places, and the frame count, padded to 7. The flush puts each
    // line out at once, so lines already logged are out even if the process ends abnormally.
    std::printf("[%5lds f%7ld] %s\n", Elapsed(), mFrames, line.c_str());
    std::fflush(stdout);
}

void PlayDriver::Problem(const std::string& what)
{
    std::ostringstream name;
    // Problems are numbered from 1: the third problem of a session with prefix long-session-42 is
    // shot as long-session-42-problem-3.
    name << mShotPrefix << "-problem-" << mProblems.size() + 1;
    // The screenshot is taken before the note is stored, so it shows the screen as the problem was
    // found.
    mGui.Shoot(name.str());
    mProblems.push_back(ProblemNote{Elapsed(), mFrames, what, ScreenshotPath(name.str())});
    Log("PROBLEM " + what + " (screenshot " + mProblems.back().screenshot + ")");
}
