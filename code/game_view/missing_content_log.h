#pragma once

#include <string>

// Tells, once per file, that a picture or animation the battle screen wanted
// is missing or broken. Bad content never stops the game: what is missing
// is skipped, and the log says what to fix without repeating itself every
// frame.
class MissingContentLog
{
public:
    // Prints "Missing content: <path>" to the error stream the first time a
    // path is reported; true when it was printed now.
    static bool Report(const std::string& path);
    static bool WasReported(const std::string& path);
};
