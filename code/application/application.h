#pragma once

#include <functional>

class FrameObserver;

// The program's start-up, frame loop and shutdown. The program runs them in
// turn (Run); a test driver may call them one by one, with a first screen of
// its own and a frame observer, so that it runs the game exactly as players
// do. The data/ folder is read relative to the working folder, which
// start-up makes the program's own folder.
namespace Application
{
    // Adds the first screen to the GUI; called once start-up has made the
    // GUI, sound and networking. Empty: the program starts with no screen.
    typedef std::function<void()> FirstScreenMaker;

    // Brings up every service in order, shows the loading picture and
    // preloads every animation and picture under data/. False when a
    // service the game cannot do without failed to start: its line is
    // printed, and ShutDown takes down what had started. Networking that
    // fails to start lets start-up finish but sets the quit flag, so the
    // loop runs no frame. With CORVELLAN_FIXED_STEP=1 in the environment
    // (test runs) the loop's frames take fixed steps without waiting.
    bool StartUp(int argc, char** argv, const FirstScreenMaker& firstScreen);

    // Runs frames until the GUI's quit flag is set, each with the pacer's
    // step (RunPacedFrame).
    void RunFrameLoop(FrameObserver* observer = nullptr);

    // Hands every pending SDL event to the GUI; a quit event sets the quit
    // flag. The loop does this before each frame. True when there was any.
    bool ProcessEvents();

    // One frame of the loop with the step dt in seconds: clears the debug
    // text, takes the keyboard and mouse snapshots, advances the GUI and the
    // sound by dt, draws and shows the frame, and tells the observer (when
    // given) after the update and after the showing. It never waits: the
    // loop paces frames before calling it, a test driver may run frames of
    // a fixed step as fast as they go.
    void RunFrame(float dt, FrameObserver* observer = nullptr);
    // Its two halves: the update up to the observer's FrameUpdated, and the
    // drawing and showing up to its FrameShown.
    void UpdateFrame(float dt, FrameObserver* observer = nullptr);
    void DrawFrame(FrameObserver* observer = nullptr);

    // One frame as the loop runs it once it has waited: the update, then the
    // drawing unless everything shown only animates (Gui::IsOnlyAnimating),
    // in which case it is drawn only as often as animations change their
    // pictures, or input (the frame's events held some) or the hold after
    // it asks for every frame (see RedrawPacer). True when it was drawn.
    bool RunPacedFrame(float dt, bool input, FrameObserver* observer = nullptr);
    // Start-up draws every frame in the fixed-step mode, so that a picture
    // taken after a frame is that frame's; a test of which frames are drawn
    // turns that off again.
    void SetDrawEveryFrame(bool drawEveryFrame);

    // Takes every service down in order, also after a failed start-up, and
    // returns the exit status: 0 after a normal run, 1 when start-up failed.
    int ShutDown();

    // StartUp, RunFrameLoop when start-up went through, ShutDown.
    int Run(int argc, char** argv, const FirstScreenMaker& firstScreen);

    // Fills the animation cache with every ".anim" and then the image cache
    // with every ".png" under data/, keyed by the paths the file search
    // gives. Needs RenderSys.
    void PrecacheData();
}
