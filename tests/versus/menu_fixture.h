#pragma once

#include "support/screen/screen_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class Game;
class GamePortLock;
class Widget;

// The front end's services, opened for one test in the test's own process
// and a folder of its own: the display, sound (dummy driver), the GUI,
// keyboard and mouse, settings, the unit tables and the card texts, over
// the content the build makes, with empty save
// folders. Frames run as the program's loop runs them, and input is real.
class MenuTest : public ::testing::Test
{
protected:
    MenuTest();
    ~MenuTest() override;
    void SetUp() override;
    void TearDown() override;

    // For a test that listens on the game's port or connects to it (or
    // counts on nobody listening there): waits for the machine-wide lock on
    // the port, held until the test's screens and programs are gone.
    void HoldGamePort();

    // One frame of the program's loop: the pending events, then the
    // program's own frame (Application::RunFrame).
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until the condition holds; false after the deadline,
    // which only ends a wait gone wrong.
    bool RunUntil(const std::function<bool()>& condition, int timeoutMs = 60000);

    // A left click at a point, and the frames that take it in.
    void ClickAt(int x, int y);
    // A left click in the middle of a widget.
    void ClickOn(const Widget& widget);
    // Holds Shift over a few frames, clicks, lets go.
    void ShiftClickOn(const Widget& widget);
    void PressKey(const std::string& key);
    void TypeText(const std::string& text);

    // Shows a frame, saves it under the name in the build tree and returns it.
    Picture Screenshot(const std::string& name);

    // A shipped versus mission: allies here, axis of the given type.
    Game* LoadVersusMission(const std::string& name, int axisType = 2, bool fog = false);

    // The top-level group's screens, for checks on which screen shows.
    template <typename T>
    T* FindScreen() const;
    unsigned GetScreenCount() const;

    std::string mFolder;

private:
    std::string mPreviousFolder;
    std::unique_ptr<GamePortLock> mPortLock;
};

Widget* GetTopLevelChild(unsigned index);

template <typename T>
T* MenuTest::FindScreen() const
{
    for (unsigned i = 0; i < GetScreenCount(); ++i)
    {
        if (T* screen = dynamic_cast<T*>(GetTopLevelChild(i)))
            return screen;
    }
    return nullptr;
}
