#include "data_stream/data_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
    void EncodeBigEndian(uint32_t word, char* bytes)
    {
        bytes[0] = static_cast<char>(word >> 24);
        bytes[1] = static_cast<char>(word >> 16);
        bytes[2] = static_cast<char>(word >> 8);
        bytes[3] = static_cast<char>(word);
    }

    uint32_t DecodeBigEndian(const char* bytes)
    {
        return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[0])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[3]));
    }
}

DataStream::DataStream() : mShortRead(false)
{
}

DataStream::~DataStream()
{
}

void DataStream::ReadOrWrite(Op op, int* value)
{
    char bytes[4];
    if (op == WRITE)
    {
        EncodeBigEndian(static_cast<uint32_t>(*value), bytes);
        ReadOrWrite(WRITE, bytes, 4);
    }
    else if (op == READ)
    {
        // A word that the stream cannot deliver in full leaves the value as
        // it was; the short-read flag tells the loader.
        const bool earlierShortRead = mShortRead;
        mShortRead = false;
        ReadOrWrite(READ, bytes, 4);
        const bool thisReadShort = mShortRead;
        mShortRead = earlierShortRead || thisReadShort;
        if (!thisReadShort)
            *value = static_cast<int>(DecodeBigEndian(bytes));
    }
}

void DataStream::ReadOrWrite(Op op, float* value)
{
    static_assert(sizeof(float) == sizeof(int), "floats travel as 32-bit words");
    int word;
    std::memcpy(&word, value, sizeof(word));
    ReadOrWrite(op, &word);
    if (op == READ)
        std::memcpy(value, &word, sizeof(word));
}

void DataStream::ReadOrWrite(Op op, bool* value)
{
    int word = 0;
    if (op == WRITE)
        word = *value ? 1 : 0;
    ReadOrWrite(op, &word);
    if (op == READ)
        *value = (word & 0xFF) != 0;
}

void DataStream::ReadOrWrite(Op op, std::string* value)
{
    if (op == WRITE)
    {
        if (value->size() > static_cast<size_t>(MAX_STRING_LENGTH))
        {
            // Every reader would refuse it, so writing it would only make a
            // file that cannot be loaded back: fail the save instead.
            Fail();
            return;
        }
        int length = static_cast<int>(value->size());
        ReadOrWrite(WRITE, &length);
        if (length > 0)
            ReadOrWrite(WRITE, &(*value)[0], length);
        return;
    }
    if (op != READ)
        return;

    int length = 0;
    ReadOrWrite(READ, &length);
    if (length == 0)
    {
        value->clear();
        return;
    }
    const long remaining = RemainingReadBytes();
    if (length < 0 || length > MAX_STRING_LENGTH || (remaining >= 0 && length > remaining))
    {
        // A damaged length: refuse it before allocating anything.
        value->clear();
        Fail();
        return;
    }
    std::vector<char> bytes(static_cast<size_t>(length), 0);
    ReadOrWrite(READ, bytes.data(), length);
    // Bytes that a short read withheld stay zero, so the text ends there.
    value->assign(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
}
