/*
 * Polls a condition on a steady clock until it holds or the deadline passes.
 */
#include "support/screen/wait_until.h"

#include <chrono>
#include <thread>

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs, int pollMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true)
    {
        // The condition is asked before the deadline is checked, so a timeout of 0 still asks once
        // and a change during the last sleep is still seen.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
}
