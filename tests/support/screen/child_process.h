#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

// One program started by a test, ended by its process id only: it gets
// SIGTERM, then SIGKILL once a deadline has passed, and is always reaped.
// It is also killed if the test's thread ends first, so a test that crashes
// or times out leaves nothing running.
class ChildProcess
{
public:
    struct Options
    {
        // The program's path first, then its arguments.
        std::vector<std::string> arguments;
        // Set on top of this process's environment (an empty value is set,
        // not removed).
        std::map<std::string, std::string> environment;
        // Removed from the environment.
        std::vector<std::string> unset;
        // Empty: this process's working folder.
        std::string workingFolder;
        // Where standard output and error go; empty: /dev/null.
        std::string outputPath;
        std::string errorPath;
        // When not -1, this descriptor becomes the program's descriptor 3.
        int passAsFd3 = -1;
    };

    ChildProcess();
    ~ChildProcess();

    // False when the program could not be started.
    bool Start(const Options& options);
    pid_t GetPid() const { return mPid; }
    // True from a successful start until the program has ended.
    bool IsRunning();
    // Waits up to timeoutMs for the end; false while it still runs.
    bool Wait(int timeoutMs);
    // After the end: the exit code, or 128 + the signal that ended it.
    int GetExitStatus() const { return mExitStatus; }
    // SIGTERM, then SIGKILL after graceMs; returns once the program is gone.
    void Stop(int graceMs = 3000);
    void SendSignal(int signal);

    // Runs a program to its end (SIGKILL after timeoutMs) and returns its
    // exit status, its standard output in *output when given; -1 when it
    // could not be started or had to be killed.
    static int Run(std::vector<std::string> arguments, const std::map<std::string, std::string>& environment,
                   int timeoutMs, std::string* output = nullptr);

private:
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Reap(bool block);

    pid_t mPid;
    int mExitStatus;
};
