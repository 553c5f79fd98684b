#include "watchdog.h"

#include "exit_status.h"
#include "play_driver.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>

// Present in the sanitizer builds only.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace
{
    // No step of the session takes this long: its waits are bounded by
    // frame counts, and the harness waits at most a minute for its input.
    const std::chrono::minutes HANG_TIME(10);
    // How often the heartbeat is read.
    const std::chrono::seconds LOOK_EVERY(5);

    void PrintMainThreadStack(int)
    {
        const char line[] = "HANG: no progress for a long time; the main thread stands here:\n";
        (void)!write(2, line, sizeof(line) - 1);
        if (__sanitizer_print_stack_trace)
            __sanitizer_print_stack_trace();
        else
        {
            void* frames[64];
            backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
        }
        _exit(ExitStatus::HANG);
    }
}

void Watchdog::Start()
{
    signal(SIGUSR1, PrintMainThreadStack);
    mStopping = false;
    mThread = std::thread(&Watchdog::Watch, this, pthread_self());
}

void Watchdog::Stop()
{
    if (!mThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mWake.notify_one();
    mThread.join();
}

void Watchdog::Watch(pthread_t main)
{
    long seen = PlayDriver::sHeartbeat;
    auto since = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mWake.wait_for(lock, LOOK_EVERY, [this] { return mStopping; }))
    {
        const long now = PlayDriver::sHeartbeat;
        if (now != seen)
        {
            seen = now;
            since = std::chrono::steady_clock::now();
        }
        else if (std::chrono::steady_clock::now() - since > HANG_TIME)
        {
            pthread_kill(main, SIGUSR1);
            return;
        }
    }
}
