#include "support/fuzz_file.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
    // A file is rewritten for every input, thousands of times a second: a
    // folder in memory keeps that from wearing on the disk or slowing the run.
    std::string ScratchFolder()
    {
        const char* folder = std::getenv("TMPDIR");
        if (folder && *folder)
            return folder;
        if (access("/dev/shm", W_OK) == 0)
            return "/dev/shm";
        return "/tmp";
    }
}

FuzzFile::FuzzFile(const std::string& purpose)
    : mPath(ScratchFolder() + "/corvellan-fuzz-" + purpose + "-" + std::to_string(getpid()))
{
}

FuzzFile::~FuzzFile()
{
    std::remove(mPath.c_str());
}

bool FuzzFile::Write(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(mPath.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}
