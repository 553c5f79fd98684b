#pragma once

#include "data_stream/data_stream.h"

#include <string>

// A data stream over a byte string, so that tests see exactly the bytes a
// record writes and can feed a loader damaged or cut-short input.
class ByteStream : public DataStream
{
public:
    ByteStream() {}
    explicit ByteStream(const std::string& bytes) : mBytes(bytes) {}

    bool IsGood() const override { return mGood; }

    void ReadOrWrite(Op op, char* data, int length) override
    {
        if (op == WRITE)
        {
            mBytes.append(data, static_cast<size_t>(length));
            return;
        }
        const size_t available = mBytes.size() - mReadPosition;
        const size_t wanted = static_cast<size_t>(length);
        const size_t delivered = wanted < available ? wanted : available;
        mBytes.copy(data, delivered, mReadPosition);
        mReadPosition += delivered;
        if (delivered < wanted)
            MarkShortRead();
    }

    using DataStream::ReadOrWrite;

    const std::string& GetBytes() const { return mBytes; }
    size_t GetReadPosition() const { return mReadPosition; }

protected:
    long RemainingReadBytes() const override { return static_cast<long>(mBytes.size() - mReadPosition); }
    void Fail() override { mGood = false; }

private:
    std::string mBytes;
    size_t mReadPosition = 0;
    bool mGood = true;
};

// Big-endian words, the way every block of the game stores its ints.
inline std::string Words(std::initializer_list<int> words)
{
    std::string bytes;
    for (int word : words)
    {
        const unsigned value = static_cast<unsigned>(word);
        bytes += static_cast<char>(value >> 24);
        bytes += static_cast<char>(value >> 16);
        bytes += static_cast<char>(value >> 8);
        bytes += static_cast<char>(value);
    }
    return bytes;
}
