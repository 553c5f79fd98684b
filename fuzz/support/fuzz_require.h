#pragma once

#include <cstdio>
#include <cstdlib>

// A property that a fuzz target expects of the code under test. Unlike
// ASSERT it belongs to the fuzzer, not the game: a violation is a finding,
// reported with its place and stopped so that libFuzzer keeps the input.
#define FUZZ_REQUIRE(condition)                                                                \
    ((condition) ? static_cast<void>(0)                                                        \
                 : (std::fprintf(stderr, "%s:%d: fuzz requirement failed: %s\n", __FILE__, __LINE__, \
                                 #condition),                                                  \
                    std::abort()))
