#pragma once

#include "support/loopback.h"

#include <memory>

// The loopback connection that the network fuzzers feed their input
// through. Making one depends on the machine (free ports, the network
// layer), not on the input: when it fails, the fuzzer stops with a
// message instead of reporting the input at hand as a finding.
namespace FuzzLoopback
{
    // Starts SDL_net once for the whole run.
    void StartNetwork();

    // A connected pair for one input, or the fuzzer stops.
    std::unique_ptr<Loopback::SocketPair> ConnectedPair();
}
