#pragma once

#include <string>

// The one binary channel of the game: files, the network connection and
// in-memory buffers. Every value is stored big-endian: int and float as four
// bytes, bool as the int 1 or 0, a string as its byte count and its bytes.
// Records serialise themselves with one ReadOrWrite(Op, DataStream&) body, so
// reading and writing cannot drift apart.
class DataStream
{
public:
    // A fixed underlying type keeps any other value well-defined: streams
    // given one open nothing and move nothing.
    enum Op : int
    {
        READ = 0,
        WRITE = 1
    };

    // Strings longer than this are refused like a negative length: no
    // string the game stores comes anywhere near it, and a damaged length
    // word must not make us allocate gigabytes.
    static constexpr int MAX_STRING_LENGTH = 1 << 20;

    DataStream();
    virtual ~DataStream();

    DataStream(const DataStream&) = delete;
    DataStream& operator=(const DataStream&) = delete;

    virtual bool IsGood() const = 0;

    // Moves exactly `length` raw bytes in the given direction. A negative
    // length is damaged data: nothing moves and the stream fails.
    virtual void ReadOrWrite(Op op, char* data, int length) = 0;

    void ReadOrWrite(Op op, int* value);
    void ReadOrWrite(Op op, float* value);
    void ReadOrWrite(Op op, bool* value);
    void ReadOrWrite(Op op, std::string* value);

    // Enumerations travel as ints. The value read is not range-checked here:
    // each loader checks its own fields.
    template <typename E>
    void ReadOrWriteEnum(Op op, E* value)
    {
        int word = static_cast<int>(*value);
        ReadOrWrite(op, &word);
        *value = static_cast<E>(word);
    }

    void Read(int* value) { ReadOrWrite(READ, value); }
    void Write(int* value) { ReadOrWrite(WRITE, value); }
    void Read(bool* value) { ReadOrWrite(READ, value); }
    void Write(bool* value) { ReadOrWrite(WRITE, value); }
    void Read(std::string* value) { ReadOrWrite(READ, value); }
    void Write(std::string* value) { ReadOrWrite(WRITE, value); }
    void Read(char* data, int length) { ReadOrWrite(READ, data, length); }
    void Write(char* data, int length) { ReadOrWrite(WRITE, data, length); }

    // True once any read delivered fewer bytes than asked for (the end of a
    // file, a broken connection). IsGood() stays as the stream reports it;
    // loaders test this flag so that a truncated file fails instead of
    // loading stale values.
    bool HadShortRead() const { return mShortRead; }

    // Puts the stream into its failed state for good: a reader that meets
    // damaged data (a length out of bounds) calls it so that the owner
    // treats the stream like a broken one.
    virtual void Fail() = 0;

protected:
    void MarkShortRead() { mShortRead = true; }

    // How many more bytes a reader can still deliver, or -1 when unknown
    // (sockets). A string longer than this is refused before allocating.
    virtual long RemainingReadBytes() const { return -1; }

private:
    bool mShortRead;
};
