/*
 * Runs a windowed program as a child process on a private X server made first, with input bound to
 * that server's display and the child's standard output and error sent to files in a scratch
 * folder. When the server or the child fails to start, mStarted stays false. Window waits poll
 * xwininfo on the same display, while signals and waits pass straight to ChildProcess. The
 * destructor stops the child before it drops the server.
 */
#include "support/screen/screen_program.h"

#include "support/screen/wait_until.h"
#include "support/test_paths.h"

#include <cstdlib>
#include <unistd.h>

namespace
{
    const int TOOL_TIMEOUT_MS = 10000;

    std::string NewLogFolder()
    {
        // A function-level counter gives each ScreenProgram in the process a folder of its own:
        // screen-program-0, then screen-program-1, and so on.
        static int count = 0;
        return TestPaths::MakeScratchFolder("screen-program-" + std::to_string(count++));
    }
}

ScreenProgram::ScreenProgram(const Options& options)
    : mServer(new XvfbServer()), mInput(mServer->GetDisplay()), mStarted(false)
{
    const std::string logs = NewLogFolder();
    mOutputPath = logs + "/output.txt";
    mErrorPath = logs + "/error.txt";
    // The log paths are set before this return, so GetOutput and GetErrorOutput still have a path
    // to read when no program ran.
    if (!mServer->IsRunning())
        return;
    ChildProcess::Options run;
    run.arguments.push_back(options.program);
    run.arguments.insert(run.arguments.end(), options.arguments.begin(), options.arguments.end());
    run.environment = {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_MOUSE_RELATIVE", "0"}, {"CORVELLAN_FIXED_STEP", "1"}};
    // The defaults go in first and the options' entries overwrite any of the same name; DISPLAY is
    // set after them, so no option can point the program at another server.
    for (const auto& variable : options.environment)
        run.environment[variable.first] = variable.second;
    run.environment["DISPLAY"] = mServer->GetDisplay();
    // Mesa's software OpenGL driver leaks at every exit, beyond what a
    // suppression can name in another process (it is unloaded by then): in
    // the sanitizer build the program's own leaks are checked by the
    // in-process tests, not at the end of these runs.
    const char* asanOptions = getenv("ASAN_OPTIONS");
    // Appended after whatever the test process had, so the child keeps those settings and only
    // gets leak detection turned off.
    run.environment["ASAN_OPTIONS"] = std::string(asanOptions ? asanOptions : "") + ":detect_leaks=0";
    run.workingFolder = options.workingFolder;
    run.outputPath = mOutputPath;
    run.errorPath = mErrorPath;
    mStarted = mProcess.Start(run);
}

ScreenProgram::~ScreenProgram()
{
    // The child is stopped first so that it never runs on after its server is gone.
    mProcess.Stop();
    mServer.reset();
}

std::string ScreenProgram::GetWindowTree() const
{
    std::string tree;
    ChildProcess::Run({CORVELLAN_XWININFO_PROGRAM, "-root", "-tree"}, {{"DISPLAY", mServer->GetDisplay()}}, TOOL_TIMEOUT_MS, &tree);
    return tree;
}

bool ScreenProgram::WaitForWindow(const std::string& title, int timeoutMs)
{
    const std::string quoted = "\"" + title + "\"";
    // The quotes make the match exact, so a window titled "Game Setup" does not satisfy a wait for
    // "Game"; the tree is read again every 50 ms.
    return WaitUntil([&] { return GetWindowTree().find(quoted) != std::string::npos; }, timeoutMs, 50);
}

void ScreenProgram::Terminate()
{
    mProcess.SendSignal(SIGTERM);
}

void ScreenProgram::Kill()
{
    mProcess.SendSignal(SIGKILL);
}

void ScreenProgram::SendSignal(int signal)
{
    mProcess.SendSignal(signal);
}

bool ScreenProgram::WaitForExit(int timeoutMs)
{
    return mProcess.Wait(timeoutMs);
}

std::string ScreenProgram::GetOutput() const
{
    return TestPaths::ReadWholeFile(mOutputPath);
}

std::string ScreenProgram::GetErrorOutput() const
{
    return TestPaths::ReadWholeFile(mErrorPath);
}
