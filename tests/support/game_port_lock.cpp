/*
 * Keeps one exclusive flock on a lock file shared by every program on the machine. TryOnce opens
 * the file and tries a non-blocking lock, reporting held, taken or failed. TryHold takes that
 * answer once, while Hold polls until the lock is free, the file fails to open or the deadline
 * passes. Release and the destructor close the descriptor to let go.
 */
#include "support/game_port_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

const char* const GamePortLock::PATH = "/tmp/corvellan-game-port.lock";

GamePortLock::GamePortLock(const std::string& path) : mPath(path), mDescriptor(-1) {}

GamePortLock::~GamePortLock()
{
    Release();
}

bool GamePortLock::TryHold()
{
    return TryOnce() == HELD;
}

GamePortLock::Attempt GamePortLock::TryOnce()
{
    if (IsHeld())
        return HELD;
    // Not handed on to the programs a test starts: the lock must end with
    // its holder, not live on in a child.
    const int descriptor = open(mPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return FAILED;
    int result;
    do
    {
        // flock is retried when a signal interrupts it, so an interruption is not reported as a
        // failure.
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        // errno is read before close, which may change it.
        const bool taken = errno == EWOULDBLOCK;
        close(descriptor);
        return taken ? TAKEN : FAILED;
    }
    mDescriptor = descriptor;
    return HELD;
}

bool GamePortLock::Hold(int deadlineMs, const std::function<void()>& whileTaken)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    bool told = false;
    for (Attempt attempt = TryOnce(); attempt != HELD; attempt = TryOnce())
    {
        if (attempt == FAILED)
            return false;
        if (!told)
        {
            told = true;
            if (whileTaken)
                whileTaken();
            else
                std::printf("Waiting for the game's port, which another test holds (%s).\n", mPath.c_str());
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // The lock is polled every 50 ms; whileTaken or the message comes only once, before the
        // first wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

void GamePortLock::Release()
{
    if (!IsHeld())
        return;
    // Closing the last descriptor of the file lets go of the lock.
    close(mDescriptor);
    // -1 marks that nothing is held, so a second Release, or the destructor after one, does
    // nothing.
    mDescriptor = -1;
}
