#pragma once

#include "support/screen/picture.h"
#include "support/screen/x_input.h"
#include "support/screen/xvfb_server.h"

#include <gtest/gtest.h>

#include <memory>

// An X server for the test program itself, for tests that open the game's
// display in their own process (RenderSys, AudioSys, Gui, the frame loop).
// Register it once in the group, at namespace scope of one test file:
//
//     static ::testing::Environment* const display =
//         ::testing::AddGlobalTestEnvironment(new InProcessDisplay());
//
// It starts the server before the first test and sets DISPLAY,
// SDL_AUDIODRIVER=dummy and SDL_MOUSE_RELATIVE=0 for the process (a test
// may set SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILE before it starts
// AudioSys to hear the mix, and put back "dummy" after).
class InProcessDisplay : public ::testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;

    // Null outside the test run.
    static XvfbServer* GetServer();
    // Real input on this process's server.
    static XInput GetInput();

private:
    static std::unique_ptr<XvfbServer> msServer;
};

// The last frame that RenderSys showed (RenderSys::Flip), top row first.
// Needs RenderSys.
Picture CaptureShownFrame();
