#pragma once

#include "support/screen/child_process.h"
#include "support/screen/picture.h"
#include "support/screen/x_input.h"
#include "support/screen/xvfb_server.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A program with a window (the game, or a test driver sharing its start-up
// and loop) run on an X server of its own, with real input and screenshots.
// Its environment always has DISPLAY (without it SDL would fall back on a
// terminal driver that writes escape codes to standard output),
// SDL_AUDIODRIVER=dummy, SDL_MOUSE_RELATIVE=0 (so that a grabbed pointer
// still reports the positions that xdotool moves it to) and
// CORVELLAN_FIXED_STEP=1 (frames back to back, each a fixed step of the
// game's time, so that the run plays the same however fast the machine
// is); Options may override all but the first and add more. Its standard output and error go to
// files in a scratch folder of its own, read back at any time.
class ScreenProgram
{
public:
    struct Options
    {
        // The program's path; run by this path, so a program that finds its
        // data beside itself finds the data beside this path.
        std::string program;
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        // Empty: this process's working folder.
        std::string workingFolder;
    };

    // Starts the server, then the program; check IsStarted().
    explicit ScreenProgram(const Options& options);
    // Ends the program, then the server, each by process id with SIGKILL
    // after a deadline.
    ~ScreenProgram();

    // Both the server and the program were started.
    bool IsStarted() const { return mStarted; }
    bool IsRunning() { return mProcess.IsRunning(); }
    pid_t GetPid() const { return mProcess.GetPid(); }

    // Waits until a window with this title is mapped on the server.
    bool WaitForWindow(const std::string& title, int timeoutMs = 60000);
    // `xwininfo -root -tree` of the program's server.
    std::string GetWindowTree() const;

    // SIGTERM, as a desktop does at log-out; SDL turns it into a quit event.
    void Terminate();
    // SIGKILL, as when the program crashes or its machine goes down: it
    // closes nothing itself.
    void Kill();
    // Any other signal, as the system sends on a fault (SIGSEGV, SIGBUS,
    // SIGFPE, SIGABRT) or at a key press (SIGQUIT).
    void SendSignal(int signal);
    // Waits for the end; false while it still runs.
    bool WaitForExit(int timeoutMs = 60000);
    // After the end: the exit code, or 128 + the signal that ended it.
    int GetExitStatus() const { return mProcess.GetExitStatus(); }

    std::string GetOutput() const;
    std::string GetErrorOutput() const;

    XInput& GetInput() { return mInput; }
    const XvfbServer& GetServer() const { return *mServer; }
    // The screen as the X server shows it.
    Picture TakeScreenshot() const { return mServer->TakeScreenshot(); }
    // Only a part of it, the rest black (XvfbServer::TakeScreenshot).
    Picture TakeScreenshot(int x, int y, int w, int h) const { return mServer->TakeScreenshot(x, y, w, h); }

private:
    ScreenProgram(const ScreenProgram&) = delete;
    ScreenProgram& operator=(const ScreenProgram&) = delete;

    std::unique_ptr<XvfbServer> mServer;
    ChildProcess mProcess;
    XInput mInput;
    std::string mOutputPath;
    std::string mErrorPath;
    bool mStarted;
};
