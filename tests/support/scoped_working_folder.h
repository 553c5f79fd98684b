#pragma once

#include <string>

// Makes a folder the working folder for the life of the object, as the
// program does with its own folder at start-up, so that code that opens
// content by its "data/..." name reads a test's own files.
class ScopedWorkingFolder
{
public:
    explicit ScopedWorkingFolder(const std::string& folder);
    ~ScopedWorkingFolder();

private:
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

    std::string mPrevious;
};
