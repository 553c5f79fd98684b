#pragma once

#include "support/screen/picture.h"

#include <functional>
#include <string>

class InputWatch;

// Runs the program's GUI in the test's own process one frame at a time, as
// the frame loop does (pending events, then Application::RunFrame, or
// Application::RunPacedFrame once PaceRedraws is called), with real input on
// the process's X server (InProcessDisplay). Each input call returns once
// the GUI has seen it.
//
// Needs the services that frame uses (ScreenServices::StartAll); Attach()
// after the Gui is made, before the first frame; a frame that finds the
// watch gone (a screen cleared the whole GUI) puts up a new one.
class GuiDriver
{
public:
    // What the GUI has been given so far.
    struct InputCounts
    {
        int keys = 0;
        int presses = 0;
        int releases = 0;
    };

    GuiDriver();
    ~GuiDriver();

    // Puts a watch on the GUI's top-level group that notes every key and
    // click before the screens see them; each frame keeps it on top.
    void Attach();

    // From now on a frame is drawn only when the program's redraw pacer
    // asks for it, as in the program's own loop, even though the fixed-step
    // mode of test runs draws every frame: for tests of which frames are
    // drawn. Until then every frame is drawn.
    void PaceRedraws();
    // Whether the last frame run was drawn.
    bool WasLastFrameDrawn() const { return mLastFrameDrawn; }

    void RunFrame(float dt = 1.0f / 60.0f);
    void RunFrames(int count, float dt = 1.0f / 60.0f);
    // Runs frames until the condition holds; false after the deadline,
    // which only ends a wait gone wrong: a loaded two-core machine runs the
    // sanitizer build's frames many times slower than a quiet one.
    bool RunFramesUntil(const std::function<bool()>& condition, int timeoutMs = 60000);

    // A key as xdotool names it ("Escape", "Return", "m").
    void PressKey(const std::string& key);
    // The key with a modifier ("shift", "ctrl", "alt") held over frames
    // before and during it: widgets read modifiers from the previous frame.
    void PressKeyWith(const std::string& modifier, const std::string& key);
    void TypeText(const std::string& text);
    void MovePointer(int x, int y);
    // Button 1 left, 2 middle, 3 right.
    void ClickAt(int x, int y, int button = 1);
    // Button 1 held from one point to another, through each point between.
    void DragAlong(int fromX, int fromY, int toX, int toY, int steps);

    // Draws a frame as the loop does, without an update, saves it as
    // screenshots/<name>.png and returns it.
    Picture Shoot(const std::string& name);

private:
    GuiDriver(const GuiDriver&) = delete;
    GuiDriver& operator=(const GuiDriver&) = delete;

    // Owned by the GUI's top-level group; null once the GUI has deleted it.
    InputWatch* mWatch;
    InputCounts mCounts;
    bool mPaced;
    bool mLastFrameDrawn;
};
