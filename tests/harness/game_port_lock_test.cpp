// The machine-wide lock on the game's port: one holder at a time, within a
// process and across processes, and a second holder waits for the first to
// let go instead of failing.
#include "support/game_port_lock.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
    std::string LockPath(const std::string& name)
    {
        return TestPaths::MakeScratchFolder("game-port-lock-" + name) + "/port.lock";
    }

    // A pipe whose ends are closed with it.
    struct Pipe
    {
        int ends[2] = {-1, -1};
        Pipe() { EXPECT_EQ(0, pipe(ends)); }
        ~Pipe()
        {
            for (int end : ends)
            {
                if (end >= 0)
                    close(end);
            }
        }
        bool Send() { return write(ends[1], "x", 1) == 1; }
        bool Receive()
        {
            char byte = 0;
            return read(ends[0], &byte, 1) == 1;
        }
    };
}

TEST(GamePortLockTest, OneHolderAtATimeAndTheNextAfterTheFirstLetsGo)
{
    const std::string path = LockPath("one-process");
    GamePortLock first(path);
    GamePortLock second(path);
    ASSERT_TRUE(first.TryHold());
    EXPECT_TRUE(first.IsHeld());
    EXPECT_FALSE(second.TryHold());
    EXPECT_FALSE(second.IsHeld());
    // A deadline already past: the wait gives up instead of taking it.
    EXPECT_FALSE(second.Hold(0, [] {}));
    EXPECT_FALSE(second.IsHeld());

    first.Release();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(second.TryHold());
    EXPECT_FALSE(first.TryHold());
    {
        GamePortLock third(path);
        second.Release();
        EXPECT_TRUE(third.TryHold());
    }
    // The lock ended with its holder.
    EXPECT_TRUE(first.TryHold());
}

TEST(GamePortLockTest, AHolderInAnotherProcessIsWaitedForUntilItLetsGo)
{
    const std::string path = LockPath("two-processes");
    Pipe held;
    Pipe letGo;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The other test: holds the lock until told to end, and ends
        // without closing it itself.
        GamePortLock lock(path);
        if (!lock.TryHold() || !held.Send() || !letGo.Receive())
            _exit(1);
        _exit(0);
    }
    ASSERT_TRUE(held.Receive());

    GamePortLock mine(path);
    EXPECT_FALSE(mine.TryHold());
    int timesTaken = 0;
    const bool got = mine.Hold(GamePortLock::WAIT_DEADLINE_MS, [&] {
        ++timesTaken;
        letGo.Send();
    });
    int status = -1;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(got);
    EXPECT_TRUE(mine.IsHeld());
    // It found the lock taken once, and waited rather than failed.
    EXPECT_EQ(1, timesTaken);
}

TEST(GamePortLockTest, ALockFileThatCannotBeMadeFailsAtOnce)
{
    GamePortLock lock(TestPaths::MakeScratchFolder("game-port-lock-no-folder") + "/missing/port.lock");
    EXPECT_FALSE(lock.TryHold());
    int timesTaken = 0;
    // Fails without waiting out the deadline, which would end the test by
    // CTest's time-out.
    EXPECT_FALSE(lock.Hold(GamePortLock::WAIT_DEADLINE_MS, [&] { ++timesTaken; }));
    EXPECT_EQ(0, timesTaken);
    EXPECT_FALSE(lock.IsHeld());
}
