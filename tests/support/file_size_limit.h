#pragma once

#include <sys/resource.h>

// While it lives, the process may write no more than this many bytes to a
// file, the way a full disk refuses the rest of a write: the write fails
// (the signal that would stop the process is ignored meanwhile).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();

    bool IsApplied() const { return mApplied; }

private:
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    rlimit mOld;
    void (*mOldHandler)(int);
    bool mApplied;
};
