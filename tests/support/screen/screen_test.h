#pragma once

// The screen test harness: what a test of a screen needs to run the game (or
// a test driver that shares its start-up and frame loop) under Xvfb with
// real input, and to check what it shows.
//
// Using it from a test group tests/<group>/: its uses.cmake links the
// library,
//
//     target_link_libraries(${target} PRIVATE corvellan_screen_test_support)
//
// (plus corvellan_app for a driver or in-process start-up), and the tests
// include "support/screen/screen_test.h".
//
// Two ways to run a screen:
//
// - A program of its own (ScreenProgram): the game at TestPaths::Built(
//   "corvellan"), or a test driver, on an X server of its own. Make a
//   fixture folder (TestPaths::MakeScratchFolder) with a link to the program
//   and a small data/ beside it, run it by the link's path, and drive it:
//
//       ScreenProgram program({folder + "/corvellan"});
//       ASSERT_TRUE(program.IsStarted());
//       ASSERT_TRUE(program.WaitForWindow("Corvellan"));
//       program.GetInput().MouseMove(600, 400);
//       ASSERT_TRUE(WaitUntil([&] { return program.TakeScreenshot().IsNear(584, 400, {255, 255, 255}, 16); },
//                             20000));
//       program.Terminate();
//       ASSERT_TRUE(program.WaitForExit());
//       EXPECT_EQ(0, program.GetExitStatus());
//
// - In the test's own process (InProcessDisplay): the group registers the
//   environment once, and tests start RenderSys, AudioSys, the GUI or the
//   whole Application start-up themselves; CaptureShownFrame() reads the
//   last frame shown, and a FrameObserver (application/frame_observer.h)
//   passed to Application::RunFrameLoop acts between frames.
//
// Rules that keep these tests sound and quick:
//
// - One X server per program: two programs grabbing input on one server
//   hang inside SDL. Every ScreenProgram and InProcessDisplay starts its own.
// - Input is real (XInput, xdotool), since SDL_PushEvent updates neither
//   SDL's key state nor its mouse state. Hold a modifier down until a
//   frame has it, then send its key: widgets read modifiers from the
//   previous frame's snapshot.
// - Wait on conditions (WaitUntil) with generous deadlines, never for fixed
//   times; speed goals belong in benchmarks.
// - Probe pixels and regions with a tolerance (PixelNear, RegionNear), never
//   compare whole images. Save what you probe (Picture::SavePng at
//   ScreenshotPath(name), in the build tree) and look at it.
// - Few program runs, many steps each: a program start costs a server start
//   and the preload, several times more under the sanitizers.
// - Pictures, sounds and music that a test needs are made by the test
//   (Picture::SavePng for pictures), never shipped.

#include "support/screen/child_process.h"
#include "support/screen/in_process_display.h"
#include "support/screen/picture.h"
#include "support/screen/screen_program.h"
#include "support/screen/wait_until.h"
#include "support/screen/x_input.h"
#include "support/screen/xvfb_server.h"
