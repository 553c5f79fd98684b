#pragma once

#include <functional>
#include <string>

// The game listens on and connects to one fixed port (5931), which only one
// program on the machine can hold. CTest's resource locks keep apart only
// the tests of one ctest run; two runs side by side (a CI run beside a
// developer's) would both want the port and one would fail with "Could not
// open port 5931.". So every test that listens on the port or connects to
// it (or counts on nobody listening there) holds this lock, an exclusive
// flock on one file of the machine, for as long as it uses the port. The
// system lets go of it when the holder ends, however it ends.
class GamePortLock
{
public:
    static const char* const PATH;
    // Only a last guard against a holder that hangs, far above the longest
    // hold (a whole-program network match).
    static const int WAIT_DEADLINE_MS = 600000;

    // Holds nothing yet; `path` is for the lock's own tests.
    explicit GamePortLock(const std::string& path = PATH);
    // Lets go.
    ~GamePortLock();

    // Takes the lock if nobody holds it; false at once otherwise.
    bool TryHold();
    // Waits until the lock is free and takes it; false only past the
    // deadline or when the lock file cannot be opened. `whileTaken` is
    // called once, the first time the lock is found taken (by default a
    // line on standard output that tells why the test waits).
    bool Hold(int deadlineMs = WAIT_DEADLINE_MS, const std::function<void()>& whileTaken = nullptr);
    void Release();
    bool IsHeld() const { return mDescriptor >= 0; }

private:
    enum Attempt
    {
        HELD,
        TAKEN,
        FAILED
    };

    Attempt TryOnce();

    GamePortLock(const GamePortLock&) = delete;
    GamePortLock& operator=(const GamePortLock&) = delete;

    std::string mPath;
    int mDescriptor;
};
