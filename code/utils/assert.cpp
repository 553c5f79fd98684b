#include "utils/assert.h"

#include <cstdio>
#include <cstdlib>

// Prints the failed assertion's place and expression, flushes, then aborts.
void AssertionFailed(const char* file, unsigned line, const char* expression)
{
    std::fprintf(stderr, "%s:%u: failed assertion `%s'\n", file, line, expression);
    std::fflush(stderr);
    std::abort();
}
