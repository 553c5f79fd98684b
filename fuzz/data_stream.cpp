// The typed reads that every loader builds on, over the two streams that
// carry stored bytes. The input ends with a schedule of reads (taken from
// its tail) and starts with the bytes read. Both streams must read the same
// values and agree on goodness and short reads, and every value read must
// write back to the bytes that a second read gives the same value from.
#include "data_stream/file_data_stream.h"
#include "data_stream/memory_data_stream.h"
#include "support/fuzz_file.h"
#include "support/fuzz_require.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    enum ReadKind
    {
        READ_INT,
        READ_FLOAT,
        READ_BOOL,
        READ_STRING,
        READ_RAW,
        READ_KIND_COUNT
    };

    struct Step
    {
        ReadKind mKind;
        int mRawLength;
    };

    struct Value
    {
        int mInt = 0;
        float mFloat = 0.0f;
        bool mBool = false;
        std::string mText;
        bool operator==(const Value& other) const
        {
            return mInt == other.mInt && std::memcmp(&mFloat, &other.mFloat, sizeof(float)) == 0 &&
                   mBool == other.mBool && mText == other.mText;
        }
    };

    Value ReadOne(DataStream& stream, const Step& step)
    {
        Value value;
        switch (step.mKind)
        {
        case READ_INT: stream.ReadOrWrite(DataStream::READ, &value.mInt); break;
        case READ_FLOAT: stream.ReadOrWrite(DataStream::READ, &value.mFloat); break;
        case READ_BOOL: stream.ReadOrWrite(DataStream::READ, &value.mBool); break;
        case READ_STRING: stream.ReadOrWrite(DataStream::READ, &value.mText); break;
        case READ_RAW:
        {
            std::vector<char> bytes(static_cast<size_t>(step.mRawLength > 0 ? step.mRawLength : 0), 0);
            stream.ReadOrWrite(DataStream::READ, bytes.data(), step.mRawLength);
            value.mText.assign(bytes.begin(), bytes.end());
            break;
        }
        case READ_KIND_COUNT: break;
        }
        return value;
    }

    void WriteOne(DataStream& stream, const Step& step, Value value)
    {
        switch (step.mKind)
        {
        case READ_INT: stream.ReadOrWrite(DataStream::WRITE, &value.mInt); break;
        case READ_FLOAT: stream.ReadOrWrite(DataStream::WRITE, &value.mFloat); break;
        case READ_BOOL: stream.ReadOrWrite(DataStream::WRITE, &value.mBool); break;
        case READ_STRING: stream.ReadOrWrite(DataStream::WRITE, &value.mText); break;
        case READ_RAW:
            stream.ReadOrWrite(DataStream::WRITE, &value.mText[0], static_cast<int>(value.mText.size()));
            break;
        case READ_KIND_COUNT: break;
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("data-stream");
    FuzzedDataProvider provider(data, size);
    std::vector<Step> steps(provider.ConsumeIntegralInRange<size_t>(0, 24));
    for (Step& step : steps)
    {
        step.mKind = static_cast<ReadKind>(provider.ConsumeIntegralInRange<int>(0, READ_KIND_COUNT - 1));
        step.mRawLength = step.mKind == READ_RAW ? provider.ConsumeIntegralInRange<int>(-2, 64) : 0;
    }
    const std::string bytes = provider.ConsumeRemainingBytesAsString();
    if (!file.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        return 0;

    MemoryDataStream memory(bytes);
    FileDataStream stored(DataStream::READ, file.GetPath());
    FUZZ_REQUIRE(stored.IsGood());
    MemoryDataStream rewritten;
    std::vector<Value> values;
    for (const Step& step : steps)
    {
        const Value fromMemory = ReadOne(memory, step);
        const Value fromFile = ReadOne(stored, step);
        FUZZ_REQUIRE(fromMemory == fromFile);
        FUZZ_REQUIRE(memory.IsGood() == stored.IsGood());
        FUZZ_REQUIRE(memory.HadShortRead() == stored.HadShortRead());
        FUZZ_REQUIRE(memory.GetReadPosition() <= bytes.size());
        // Only what was read whole is written back: a short or refused read
        // has no encoding of its own.
        if (!memory.IsGood() || memory.HadShortRead())
            break;
        values.push_back(fromMemory);
        WriteOne(rewritten, step, fromMemory);
    }

    FUZZ_REQUIRE(rewritten.IsGood());
    MemoryDataStream reread(rewritten.GetBytes());
    for (size_t index = 0; index < values.size(); ++index)
    {
        FUZZ_REQUIRE(ReadOne(reread, steps[index]) == values[index]);
        FUZZ_REQUIRE(reread.IsGood() && !reread.HadShortRead());
    }
    FUZZ_REQUIRE(reread.GetReadPosition() == rewritten.GetBytes().size());
    return 0;
}
