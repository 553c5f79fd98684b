#pragma once

#include "data_stream/data_stream.h"

#include <cstddef>
#include <string>

// A data stream over a byte buffer held in memory. Writes append to the
// end of the buffer; reads consume it from the front, so one stream can be
// written and then read back. It serves where a record must be built or
// parsed away from files and sockets: tests, fuzzers and the network start.
class MemoryDataStream : public DataStream
{
public:
    // An empty buffer to write into.
    MemoryDataStream();
    // A buffer holding `bytes`, to be read from the first byte on.
    explicit MemoryDataStream(std::string bytes);

    // True until a hard error (a negative length, Fail()).
    bool IsGood() const override;

    // Reading past the end delivers what is left, leaves the rest of
    // `data` as it was and marks a short read; it does not fail the stream.
    // Keeps the typed operations of the base visible beside the override.
    using DataStream::ReadOrWrite;
    void ReadOrWrite(Op op, char* data, int length) override;

    void Fail() override;

    // Every byte the buffer holds, read or not.
    const std::string& GetBytes() const { return mBytes; }
    // How many bytes reads have consumed so far.
    size_t GetReadPosition() const { return mReadPosition; }

protected:
    long RemainingReadBytes() const override;

private:
    std::string mBytes;
    size_t mReadPosition;
    bool mGood;
};
