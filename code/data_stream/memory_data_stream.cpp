/*
 * Keeps one string as both the write target and the read source. Writes append to mBytes, and
 * reads copy from mReadPosition forward and advance it, so the unread count stays size minus
 * position. Only a negative length or Fail() fails the stream.
 */
#include "data_stream/memory_data_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

MemoryDataStream::MemoryDataStream() : mReadPosition(0), mGood(true)
{
}

MemoryDataStream::MemoryDataStream(std::string bytes)
    : mBytes(std::move(bytes)), mReadPosition(0), mGood(true)
{
}

bool MemoryDataStream::IsGood() const
{
    return mGood;
}

void MemoryDataStream::Fail()
{
    mGood = false;
}

long MemoryDataStream::RemainingReadBytes() const
{
    return static_cast<long>(mBytes.size() - mReadPosition);
}

void MemoryDataStream::ReadOrWrite(Op op, char* data, int length)
{
    if (length < 0)
    {
        Fail();
        return;
    }
    if (length == 0)
        return;
    const size_t wanted = static_cast<size_t>(length);
    if (op == WRITE)
    {
        mBytes.append(data, wanted);
    }
    else if (op == READ)
    {
        // Example: with 10 bytes held and the position at 8, a read of 4 copies 2 bytes, moves the
        // position to 10 and marks a short read.
        const size_t available = std::min(wanted, mBytes.size() - mReadPosition);
        std::memcpy(data, mBytes.data() + mReadPosition, available);
        mReadPosition += available;
        if (available < wanted)
            MarkShortRead();
    }
}
