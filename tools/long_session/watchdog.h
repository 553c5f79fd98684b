#pragma once

#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <thread>

// Tells a hang: a thread of its own watches the session's heartbeat
// (PlayDriver::sHeartbeat), and when it has stood still for ten minutes
// the main thread is made to print where it stands, and the run ends with
// ExitStatus::HANG. Stopped before the leak check at the end, which runs
// best with no thread but the main one.
class Watchdog
{
public:
    Watchdog() = default;
    ~Watchdog() { Stop(); }

    // Watches from now on; the calling thread is the one whose stack a
    // hang prints.
    void Start();
    // Returns once the watching thread has ended.
    void Stop();

private:
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Watch(pthread_t main);

    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStopping = false;
};
