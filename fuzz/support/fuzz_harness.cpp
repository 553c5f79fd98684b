#include "support/fuzz_harness.h"

#include <cstdlib>
#include <unistd.h>

namespace
{
    // Standard error as it was when the program started: libFuzzer sends
    // the target's own later on to /dev/null, and keeps a copy of this one
    // for its report.
    const int REPORT_DESCRIPTOR = dup(STDERR_FILENO);
}

namespace FuzzHarness
{
    void Fail(const std::string& what)
    {
        const std::string line = "fuzz harness: " + what + "\n";
        const int descriptor = REPORT_DESCRIPTOR >= 0 ? REPORT_DESCRIPTOR : STDERR_FILENO;
        // When even that fails, the status still tells.
        [[maybe_unused]] const ssize_t written = write(descriptor, line.data(), line.size());
        std::_Exit(FAILURE_STATUS);
    }
}
