#pragma once

// Tells an end of the session that nobody planned. Something in the process
// may call exit() before the session has given its verdict: Xlib does, with
// status 1, when it loses its display, which looks like a sanitizer's
// report without one. While armed, an exit handler turns any such end into
// ExitStatus::ENDED_BY_ITSELF with a line that says so. A sanitizer's own
// error exit, the watchdog's and the leak check's children leave by _exit,
// which runs no exit handler, and so keep their statuses.
namespace EndGuard
{
    // From now on until Disarm, an exit() ends with ENDED_BY_ITSELF.
    void Arm();
    // The session ends with a status of its own from here on.
    void Disarm();
}
