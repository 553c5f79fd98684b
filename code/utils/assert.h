#pragma once

// The program's one assertion. It guards internal rules only (never outside
// input), stays on in release builds, and stops the program after printing
//   <source file>:<line>: failed assertion `<expression>'
// to the error stream.

[[noreturn]] void AssertionFailed(const char* file, unsigned line, const char* expression);

#define ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : ::AssertionFailed(__FILE__, __LINE__, #expression))
