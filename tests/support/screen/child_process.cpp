/*
 * Starts a program with vfork and execve, with its standard streams sent to files or /dev/null and
 * an environment built from this process's own, then tracks it by pid until it is reaped. Start
 * prepares every string, pointer array and descriptor before the fork. Wait, IsRunning and Stop
 * all go through Reap, which stores the exit status and clears mPid. Run wraps one start and wait,
 * and can capture standard output through a numbered file in a shared scratch folder.
 */
#include "support/screen/child_process.h"

#include "support/test_paths.h"

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
    std::vector<std::string> MakeEnvironment(const ChildProcess::Options& options)
    {
        // A map makes removals and overrides work by name; entries without '=' are dropped. With
        // PATH=/bin here and environment {PATH: /x}, the child gets PATH=/x.
        std::map<std::string, std::string> variables;
        for (char** entry = environ; *entry; ++entry)
        {
            const std::string text(*entry);
            const size_t equals = text.find('=');
            if (equals != std::string::npos)
                variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
        for (const auto& name : options.unset)
            variables.erase(name);
        for (const auto& variable : options.environment)
            variables[variable.first] = variable.second;
        std::vector<std::string> result;
        for (const auto& variable : variables)
            result.push_back(variable.first + "=" + variable.second);
        return result;
    }

    // The pointers point into the strings' own buffers, so texts must stay alive and unchanged
    // until execve has used them; the trailing null ends the list.
    std::vector<char*> MakePointers(std::vector<std::string>& texts)
    {
        std::vector<char*> pointers;
        for (auto& text : texts)
            pointers.push_back(&text[0]);
        pointers.push_back(nullptr);
        return pointers;
    }

    // The program's path as given when it holds a '/', else the first
    // match on PATH; looked up before the fork, where it is still safe.
    std::string FindProgram(const std::string& name)
    {
        if (name.find('/') != std::string::npos)
            return name;
        const char* path = getenv("PATH");
        std::string folders = path ? path : "/usr/bin:/bin";
        size_t start = 0;
        // For "/usr/bin:/bin" the loop tries /usr/bin/name, then /bin/name, then stops with start
        // at 14. A name found nowhere is returned unchanged, so execve fails and the child exits
        // 127.
        while (start <= folders.size())
        {
            size_t end = folders.find(':', start);
            if (end == std::string::npos)
                end = folders.size();
            const std::string candidate = folders.substr(start, end - start) + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
            start = end + 1;
        }
        return name;
    }

    int OpenForWriting(const std::string& path)
    {
        // The descriptors are close-on-exec, so only the copies that dup2 makes onto 0, 1 and 2
        // reach the program. An empty path sends the stream to /dev/null.
        return open(path.empty() ? "/dev/null" : path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
}

ChildProcess::ChildProcess() : mPid(-1), mExitStatus(-1)
{
}

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::Start(const Options& options)
{
    if (mPid > 0 || options.arguments.empty())
        return false;
    // A copy is needed because MakePointers hands out writable pointers into it. It and the
    // environment must live until execve runs in the vforked child, which shares this stack frame.
    std::vector<std::string> arguments = options.arguments;
    const std::string program = FindProgram(arguments[0]);
    std::vector<std::string> environment = MakeEnvironment(options);
    std::vector<char*> argv = MakePointers(arguments);
    std::vector<char*> envp = MakePointers(environment);
    const int output = OpenForWriting(options.outputPath);
    const int error = OpenForWriting(options.errorPath);
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t parent = getpid();

    // vfork: the child borrows this process's memory until it execs, so
    // that starting a tool does not copy the page tables of a large test
    // process (under the sanitizers, copying them and undoing the copy on
    // exec took about a quarter of a screen test's time). Until exec the
    // child only makes system calls on what was prepared above.
    const pid_t pid = vfork();
    if (pid == 0)
    {
        // The death signal comes when the forking thread ends. If the parent ended before prctl,
        // getppid no longer matches the pid recorded above, and the child exits instead of running
        // unwatched.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        dup2(input, 0);
        dup2(output, 1);
        dup2(error, 2);
        if (options.passAsFd3 >= 0)
            dup2(options.passAsFd3, 3);
        if (!options.workingFolder.empty() && chdir(options.workingFolder.c_str()) != 0)
            _exit(127);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only when execve fails; _exit skips the atexit handlers and stream flushes that
        // would otherwise run on the parent's memory.
        _exit(127);
    }
    // The parent's copies are closed whether or not vfork succeeded.
    close(output);
    close(error);
    close(input);
    if (pid < 0)
        return false;
    mPid = pid;
    mExitStatus = -1;
    return true;
}

// With block false, WNOHANG makes waitpid return 0 while the child runs, which gives false. Once
// the child ends, exit code 3 is stored as 3 and death by SIGKILL (9) as 137. mPid is then
// cleared, so the pid is not waited on twice.
bool ChildProcess::Reap(bool block)
{
    if (mPid <= 0)
        return true;
    int status = 0;
    pid_t result;
    do
    {
        result = waitpid(mPid, &status, block ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return false;
    if (result == mPid)
        mExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    mPid = -1;
    return true;
}

bool ChildProcess::IsRunning()
{
    return !Reap(false);
}

bool ChildProcess::Wait(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A pidfd becomes readable the moment the child ends, so that the many
    // short runs of the input tool cost no polling delay; without one
    // (an older kernel) the child is looked at every 5 ms.
    const int ended = mPid > 0 ? static_cast<int>(syscall(SYS_pidfd_open, mPid, 0)) : -1;
    bool reaped;
    while (!(reaped = Reap(false)))
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The time left is worked out again on each pass, so wakeups that do not end the child
        // still stop at the deadline; a timeoutMs of 0 checks once.
        if (left.count() <= 0)
            break;
        if (ended >= 0)
        {
            pollfd watch = {ended, POLLIN, 0};
            poll(&watch, 1, static_cast<int>(left.count()));
        }
        else
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (ended >= 0)
        close(ended);
    return reaped;
}

void ChildProcess::SendSignal(int signal)
{
    if (mPid > 0)
        kill(mPid, signal);
}

void ChildProcess::Stop(int graceMs)
{
    if (mPid <= 0)
        return;
    // Returns only once the child is reaped: SIGKILL and a blocking reap follow when SIGTERM has
    // not ended it within graceMs.
    SendSignal(SIGTERM);
    if (!Wait(graceMs))
    {
        SendSignal(SIGKILL);
        Reap(true);
    }
}

int ChildProcess::Run(std::vector<std::string> arguments, const std::map<std::string, std::string>& environment,
                      int timeoutMs, std::string* output)
{
    // Static, so every Run in this process shares one folder and numbers its output files 0, 1, 2
    // and so on.
    static const std::string folder = TestPaths::MakeScratchFolder("tool-output");
    static int runCount = 0;
    Options options;
    options.arguments = std::move(arguments);
    options.environment = environment;
    if (output)
    {
        options.outputPath = folder + "/" + std::to_string(runCount++);
    }
    ChildProcess process;
    if (!process.Start(options))
        return -1;
    if (!process.Wait(timeoutMs))
    {
        // After the timeout the program is killed and waited for again, and -1 is returned
        // whatever it printed.
        process.SendSignal(SIGKILL);
        process.Wait(timeoutMs);
        return -1;
    }
    if (output)
    {
        *output = TestPaths::ReadWholeFile(options.outputPath);
        unlink(options.outputPath.c_str());
    }
    return process.GetExitStatus();
}
