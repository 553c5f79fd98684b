#pragma once

#include <string>

// The fuzzer's own footing can fail on a machine: no loopback connection to
// be had, a shipped file that cannot be read. That is no finding about the
// input at hand, and libFuzzer must not keep it as one: it treats a target
// that exits during an input as a crash and saves the input.
namespace FuzzHarness
{
    // The exit status of a run that the harness ended (EX_TEMPFAIL); libFuzzer
    // ends with other statuses, so tools/fuzz.sh tells the two apart.
    const int FAILURE_STATUS = 75;

    // Prints "fuzz harness: " and what failed where libFuzzer's own report
    // goes (its -close_fd_mask silences the target's standard error), then
    // ends the run at once, without libFuzzer's exit handler that would keep
    // the input.
    [[noreturn]] void Fail(const std::string& what);
}
