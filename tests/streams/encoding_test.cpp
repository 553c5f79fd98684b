// The value encoding shared by every file and network message, checked byte
// for byte on the in-memory stream.
#include "data_stream/memory_data_stream.h"
#include "streams/hex_bytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>

namespace
{
    // Pairs a value with its expected bytes, written as space-separated hex for HexBytes.
    struct IntCase
    {
        int value;
        const char* bytes;
    };

    const IntCase INT_CASES[] = {
        {0, "00 00 00 00"},
        {1, "00 00 00 01"},
        {-2, "FF FF FF FE"},
        {0x01020304, "01 02 03 04"},
        {INT_MAX, "7F FF FF FF"},
        {INT_MIN, "80 00 00 00"},
        {256, "00 00 01 00"},
    };

    // Each case is written and compared byte for byte, then read back from the expected bytes.
    // 0x01020304 becomes 01 02 03 04, showing the most significant byte goes first.
    TEST(EncodingTest, IntsAreFourBytesMostSignificantFirst)
    {
        for (const IntCase& c : INT_CASES)
        {
            SCOPED_TRACE(c.value);
            MemoryDataStream out;
            int value = c.value;
            out.Write(&value);
            // Comparing ToHex strings makes a failing check print readable bytes.
            EXPECT_EQ(ToHex(out.GetBytes()), ToHex(HexBytes(c.bytes)));

            MemoryDataStream in(HexBytes(c.bytes));
            // Starting from 12345 would expose a read that left the value untouched.
            int read = 12345;
            in.Read(&read);
            EXPECT_EQ(read, c.value);
            EXPECT_TRUE(in.IsGood());
            // Four bytes are available for the four needed, so this is a full read and no short
            // read is flagged.
            EXPECT_FALSE(in.HadShortRead());
        }
    }

    struct FloatCase
    {
        float value;
        const char* bytes;
    };

    // Negative zero compares equal to zero, and the smallest denormal has only its lowest bit set,
    // so these cases check that every bit travels unchanged.
    const FloatCase FLOAT_CASES[] = {
        {1.0f, "3F 80 00 00"},
        {-2.5f, "C0 20 00 00"},
        {0.0f, "00 00 00 00"},
        {-0.0f, "80 00 00 00"},
        {std::numeric_limits<float>::denorm_min(), "00 00 00 01"},
        {std::numeric_limits<float>::infinity(), "7F 80 00 00"},
        {3.1415927f, "40 49 0F DB"},
    };

    TEST(EncodingTest, FloatsAreIeeeSinglesMostSignificantFirst)
    {
        for (const FloatCase& c : FLOAT_CASES)
        {
            SCOPED_TRACE(c.bytes);
            MemoryDataStream out;
            float value = c.value;
            out.ReadOrWrite(DataStream::WRITE, &value);
            EXPECT_EQ(ToHex(out.GetBytes()), ToHex(HexBytes(c.bytes)));

            MemoryDataStream in(HexBytes(c.bytes));
            float read = 7.0f;
            in.ReadOrWrite(DataStream::READ, &read);
            // Bits are compared instead of values so that -0.0f and 0.0f count as different.
            EXPECT_EQ(std::memcmp(&read, &c.value, sizeof(float)), 0) << read;
        }
    }

    TEST(EncodingTest, FloatNanKeepsItsBitsBothWays)
    {
        const std::string bytes = HexBytes("7F C0 00 01");
        MemoryDataStream in(bytes);
        float value = 0.0f;
        in.ReadOrWrite(DataStream::READ, &value);
        // Only a NaN compares unequal to itself, so the read produced a NaN. Writing it back must
        // give the same four bytes, low payload bit included.
        EXPECT_NE(value, value);

        MemoryDataStream out;
        out.ReadOrWrite(DataStream::WRITE, &value);
        EXPECT_EQ(ToHex(out.GetBytes()), ToHex(bytes));
    }

    TEST(EncodingTest, BoolsAreWrittenAsOneOrZero)
    {
        for (bool value : {true, false})
        {
            MemoryDataStream out;
            bool copy = value;
            out.Write(&copy);
            // A bool takes a whole four-byte int on the wire.
            EXPECT_EQ(ToHex(out.GetBytes()), value ? "00 00 00 01" : "00 00 00 00");
        }
    }

    struct BoolReadCase
    {
        const char* bytes;
        bool value;
    };

    // Only the lowest byte counts, so a stored 256 is false.
    const BoolReadCase BOOL_READ_CASES[] = {
        {"00 00 00 01", true},  {"00 00 00 00", false}, {"00 00 01 00", false},
        {"00 00 00 02", true},  {"00 00 00 FF", true},  {"FF FF FF 00", false},
        {"80 00 00 00", false}, {"FF FF FF FF", true},
    };

    TEST(EncodingTest, BoolsReadTrueExactlyWhenTheLowestByteIsNotZero)
    {
        for (const BoolReadCase& c : BOOL_READ_CASES)
        {
            SCOPED_TRACE(c.bytes);
            // Reading into both starting values shows the result comes only from the bytes, never
            // from what the variable held.
            for (bool start : {true, false})
            {
                MemoryDataStream in(HexBytes(c.bytes));
                bool value = start;
                in.Read(&value);
                EXPECT_EQ(value, c.value);
            }
        }
    }

    struct StringCase
    {
        std::string value;
        const char* bytes;
    };

    // The length prefix counts every byte, embedded zeros included, and no terminator follows the
    // bytes.
    TEST(EncodingTest, StringsAreALengthAndTheBytesWithoutTerminator)
    {
        const StringCase cases[] = {
            {"abc", "00 00 00 03 61 62 63"},
            {"", "00 00 00 00"},
            {std::string("a\0b", 3), "00 00 00 03 61 00 62"},
            {std::string("\0", 1), "00 00 00 01 00"},
            {"\xff\x80", "00 00 00 02 FF 80"},
        };
        for (const StringCase& c : cases)
        {
            SCOPED_TRACE(c.bytes);
            MemoryDataStream out;
            std::string value = c.value;
            out.Write(&value);
            EXPECT_EQ(ToHex(out.GetBytes()), ToHex(HexBytes(c.bytes)));
        }
    }

    struct StringReadCase
    {
        const char* bytes;
        std::string value;
    };

    TEST(EncodingTest, StringsReadBackUpToTheirFirstZeroByteAndConsumeEveryByte)
    {
        // A zero byte ends the value that is read, so "a\0b" comes back as "a", and a string
        // starting with zero comes back empty.
        const StringReadCase cases[] = {
            {"00 00 00 03 61 62 63", "abc"},
            {"00 00 00 00", ""},
            {"00 00 00 03 61 00 62", "a"},
            {"00 00 00 02 00 62", ""},
            {"00 00 00 02 FF 80", "\xff\x80"},
        };
        for (const StringReadCase& c : cases)
        {
            SCOPED_TRACE(c.bytes);
            // A marker int after the string shows that reading resumes at the
            // right byte.
            MemoryDataStream in(HexBytes(c.bytes) + HexBytes("00 00 00 2A"));
            // A stale start shows the read replaces the old content, even when the result is
            // empty.
            std::string value = "stale";
            in.Read(&value);
            int marker = 0;
            in.Read(&marker);
            EXPECT_EQ(value, c.value);
            // The marker reads 42 only if the string read consumed every counted byte, including
            // those after a zero.
            EXPECT_EQ(marker, 42);
            EXPECT_TRUE(in.IsGood());
            EXPECT_FALSE(in.HadShortRead());
        }
    }

    TEST(EncodingTest, ValuesFollowEachOtherWithoutPadding)
    {
        MemoryDataStream out;
        int number = -2;
        bool flag = true;
        std::string text = "hi";
        float real = 1.0f;
        out.Write(&number);
        out.Write(&flag);
        out.Write(&text);
        out.ReadOrWrite(DataStream::WRITE, &real);
        // Each value starts right after the previous one: the int, the bool as an int, the string
        // length and two bytes, then the float.
        EXPECT_EQ(ToHex(out.GetBytes()), "FF FF FF FE 00 00 00 01 00 00 00 02 68 69 3F 80 00 00");

        int number2 = 0;
        bool flag2 = false;
        std::string text2;
        float real2 = 0.0f;
        // Reading from the same stream starts at its first byte, independent of where writing
        // ended.
        out.Read(&number2);
        out.Read(&flag2);
        out.Read(&text2);
        out.ReadOrWrite(DataStream::READ, &real2);
        EXPECT_EQ(number2, -2);
        EXPECT_TRUE(flag2);
        EXPECT_EQ(text2, "hi");
        EXPECT_EQ(real2, 1.0f);
        EXPECT_FALSE(out.HadShortRead());
    }

    // Non-consecutive values show that the enumerator's numeric value is written, not its position
    // in the list.
    enum class Colour
    {
        RED = 3,
        BLUE = 7
    };

    TEST(EncodingTest, EnumerationsTravelAsInts)
    {
        MemoryDataStream out;
        Colour colour = Colour::BLUE;
        out.ReadOrWriteEnum(DataStream::WRITE, &colour);
        EXPECT_EQ(ToHex(out.GetBytes()), "00 00 00 07");

        MemoryDataStream in(HexBytes("00 00 00 03"));
        // Reading 3 into a variable holding BLUE shows the enum is overwritten from the int.
        in.ReadOrWriteEnum(DataStream::READ, &colour);
        EXPECT_EQ(colour, Colour::RED);
    }
}
