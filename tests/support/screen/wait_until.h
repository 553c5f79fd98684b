#pragma once

#include <functional>

// Asks the condition every pollMs until it holds (true) or timeoutMs have
// passed (false). Screen tests wait on what they can see (a window, a
// pixel, a file, an exit) and never sleep for a fixed time instead; the
// deadline only bounds a wait that went wrong, so make it generous (the
// sanitizer build is several times slower).
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs, int pollMs = 20);
