#pragma once

#include "gui/group_widget.h"
#include "support/screen/screen_test.h"
#include "support/screen/widget_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A point on the screen.
struct Spot
{
    int x;
    int y;
};


// The front-end screens run in the test's own process on the program's
// services (display, sound, GUI root, settings, tables and card texts),
// driven one frame at a time with a fixed frame time, as the program's
// loop runs them, and events handed to the GUI root as SDL would hand them.
// The working folder is one of the tests' own, with the built content
// linked under data/ and a savegames/ folder that each test starts empty;
// data/missions/campaign/ holds three small missions of the tests, the
// first open from the start.
class FrontendTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    void ParkPointer();

    // The working folder's path of a relative name.
    static std::string PathOf(const std::string& relative);

    GroupWidget* Screens() const;
    // Puts the screen on the top-level group and runs a frame.
    template <typename T>
    T* Put(T* screen)
    {
        Screens()->AddChild(screen);
        Frame();
        return screen;
    }
    // The only screen of that type on the top-level group, null when there
    // is none or more than one.
    template <typename T>
    T* Find() const;
    unsigned CountScreens() const;

    // One frame of the program without the drawing, which only Show needs:
    // the pending events of the display (the tests' own events go to the GUI
    // root at once), then the update half of the program's own frame
    // (Application::UpdateFrame).
    void Frame(float dt = 0.05f);
    void Frames(int count, float dt = 0.05f);

    // Stops every service and starts it again, as a new run of the program
    // would: for a test that makes the driver refuse pictures as they first
    // load, which needs caches that hold none yet, before it, and after it,
    // so that no test after it meets the pictures it had refused.
    void RestartServices();

    // Real input on the display's X server, as a player gives it; each
    // returns once the frames run have taken it in.
    void ClickForReal(const Spot& spot);
    // Runs frames until the condition holds; false after the deadline,
    // which only ends a wait gone wrong.
    bool RunFramesUntil(const std::function<bool()>& condition);

    // Events as SDL delivers them: positions on the logical screen, keys as
    // SDL key codes with the character typed.
    void MouseMove(int x, int y);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    void Click(int x, int y);
    void Key(int sym, int unicode = 0);
    void Type(const std::string& text);
    // Clicks the answer with that text on the one popup shown; false when
    // there is no such popup or answer.
    bool AnswerPopup(const std::string& text);
    // Where that answer of the one popup shown lies; false without one.
    bool FindPopupAnswer(const std::string& text, Spot& spot) const;
    // The text of the one popup shown, its lines joined; empty without one.
    std::string PopupText() const;

    // Draws the current frame as the loop does, shows it and returns it,
    // saved as screenshots/frontend-<name>.png to look at.
    Picture Show(const std::string& name);

    // For driving the program itself, on a server of its own, where the
    // screens built here put their controls: both lay them out from the same
    // content.
    static const int WAIT_MS = 60000;
    // Shows the screen here as the program will, and keeps it on the
    // screens until Clear().
    Picture Reference(GroupWidget* screen, const std::string& name);
    void Clear();
    // Waits until the program shows the box as the reference does, and
    // keeps that screenshot as run-<name>.
    ::testing::AssertionResult WaitForScreen(ScreenProgram& program, const Picture& reference, const Box& box,
                                             const std::string& name);
    static bool ClickAt(ScreenProgram& program, const Spot& spot);
};

template <typename T>
T* FrontendTest::Find() const
{
    T* found = nullptr;
    GroupWidget* screens = Screens();
    for (unsigned i = 0; i < CountScreens(); ++i)
    {
        T* screen = dynamic_cast<T*>(screens->GetChild(i));
        if (screen == nullptr)
            continue;
        if (found != nullptr)
            return nullptr;
        found = screen;
    }
    return found;
}

// The centre of a widget, where a player would click it.
Spot CentreOf(const Widget* widget);

