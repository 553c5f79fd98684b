#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Readers that insist on a path get the fuzzer's bytes through a scratch
// file of their own: one per process and purpose, rewritten for every input
// and removed when the fuzzer ends, so parallel fuzzers never share one.
class FuzzFile
{
public:
    explicit FuzzFile(const std::string& purpose);
    ~FuzzFile();

    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    // Replaces the file's contents; false when the file cannot be written,
    // in which case the input is skipped rather than reported as a finding.
    bool Write(const uint8_t* data, size_t size);

    const std::string& GetPath() const { return mPath; }

private:
    std::string mPath;
};
