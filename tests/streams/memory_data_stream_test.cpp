/*
 * Tests MemoryDataStream, which appends values to an in-memory byte string and reads them back
 * from a position that only moves forward. The cases pin down what happens when bytes run out: a
 * short-read flag that stays set, while the stream stays good. They also check that negative raw
 * lengths and damaged or oversized string lengths fail the stream for good, and where the read
 * position stands afterwards.
 */
#include "data_stream/memory_data_stream.h"
#include "streams/hex_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    TEST(MemoryDataStreamTest, ReadsWhatWasWrittenInOrder)
    {
        MemoryDataStream stream;
        char out[] = "hello";
        stream.Write(out, 5);
        char in[5] = {};
        stream.Read(in, 3);
        EXPECT_EQ(std::string(in, 3), "hel");
        EXPECT_EQ(stream.GetReadPosition(), 3u);
        stream.Read(in, 2);
        EXPECT_EQ(std::string(in, 2), "lo");
        EXPECT_EQ(stream.GetBytes(), "hello");
        EXPECT_FALSE(stream.HadShortRead());
    }

    TEST(MemoryDataStreamTest, ValuesMissingAtTheEndLeaveTargetsAsTheyWereAndMarkAShortRead)
    {
        // Two bytes of an int are there, the rest is missing.
        MemoryDataStream stream(HexBytes("00 01"));
        int number = 77;
        stream.Read(&number);
        EXPECT_EQ(number, 77);
        EXPECT_TRUE(stream.HadShortRead());
        EXPECT_TRUE(stream.IsGood());

        // Unlike the int, a bool and a string that are short of bytes come back as false and empty
        // instead of keeping their old values; the float below keeps its 2.0 and the stream is
        // still good.
        bool flag = true;
        stream.Read(&flag);
        EXPECT_FALSE(flag);

        std::string text = "stale";
        stream.Read(&text);
        EXPECT_EQ(text, "");

        float real = 2.0f;
        stream.ReadOrWrite(DataStream::READ, &real);
        EXPECT_EQ(real, 2.0f);
        EXPECT_TRUE(stream.IsGood());
    }

    TEST(MemoryDataStreamTest, ShortReadFlagStaysSetAfterLaterFullReads)
    {
        // Exactly one int: the first read takes 00 00 00 05 and sets number to 5, the second finds
        // nothing, raises the flag and leaves the 5 in place.
        MemoryDataStream stream(HexBytes("00 00 00 05"));
        int number = 0;
        stream.Read(&number);
        EXPECT_FALSE(stream.HadShortRead());
        stream.Read(&number);
        EXPECT_TRUE(stream.HadShortRead());
        EXPECT_EQ(number, 5);
    }

    TEST(MemoryDataStreamTest, RawReadPastTheEndKeepsTheBytesNotDelivered)
    {
        MemoryDataStream stream(HexBytes("61 62"));
        char data[4] = {'w', 'x', 'y', 'z'};
        stream.Read(data, 4);
        // Only "ab" was there, so just the first two of the four chars are overwritten and "yz"
        // survives.
        EXPECT_EQ(std::string(data, 4), "abyz");
        EXPECT_TRUE(stream.HadShortRead());
    }

    TEST(MemoryDataStreamTest, NegativeRawLengthFailsTheStreamAndMovesNothing)
    {
        MemoryDataStream stream(HexBytes("61 62"));
        char data[2] = {'x', 'y'};
        // -1 neither moves the read position nor touches data; on the write side below nothing is
        // appended.
        stream.Read(data, -1);
        EXPECT_FALSE(stream.IsGood());
        EXPECT_EQ(stream.GetReadPosition(), 0u);
        EXPECT_EQ(std::string(data, 2), "xy");

        MemoryDataStream out;
        out.Write(data, -5);
        EXPECT_FALSE(out.IsGood());
        EXPECT_TRUE(out.GetBytes().empty());
    }

    TEST(MemoryDataStreamTest, FailIsForGood)
    {
        MemoryDataStream stream;
        stream.Fail();
        int number = 1;
        stream.Write(&number);
        EXPECT_FALSE(stream.IsGood());
    }

    struct MemoryDamagedLength
    {
        const char* name;
        std::string bytes;
    };

    // A length that is negative, beyond the bound or beyond what the buffer
    // still holds is damage: the string is empty, the stream fails and no
    // bytes of the would-be string are consumed.
    TEST(MemoryDataStreamTest, DamagedStringLengthsFailTheStream)
    {
        // A length is the four big-endian bytes before the text, as the last case shows: 00 00 00
        // 04 asks for four bytes where only "abc" follows.
        const MemoryDamagedLength cases[] = {
            {"minus one", HexBytes("FF FF FF FF") + "abc"},
            {"most negative", HexBytes("80 00 00 00") + "abc"},
            {"largest int", HexBytes("7F FF FF FF") + "abc"},
            {"bound plus one", HexBytes("00 10 00 01") + "abc"},
            {"more than is left", HexBytes("00 00 00 04") + "abc"},
        };
        for (const MemoryDamagedLength& c : cases)
        {
            SCOPED_TRACE(c.name);
            MemoryDataStream stream(c.bytes);
            std::string text = "stale";
            stream.Read(&text);
            EXPECT_EQ(text, "");
            EXPECT_FALSE(stream.IsGood());
            // Position 4 means the length prefix was consumed but none of "abc", whatever the kind
            // of damage.
            EXPECT_EQ(stream.GetReadPosition(), 4u);
        }
    }

    TEST(MemoryDataStreamTest, StringOfExactlyTheBoundIsAccepted)
    {
        const int length = DataStream::MAX_STRING_LENGTH;
        std::string value(static_cast<size_t>(length), 'q');
        MemoryDataStream stream;
        stream.Write(&value);
        EXPECT_TRUE(stream.IsGood());
        // The four extra bytes are the length prefix written ahead of the characters.
        EXPECT_EQ(stream.GetBytes().size(), static_cast<size_t>(length) + 4);

        std::string read;
        stream.Read(&read);
        EXPECT_TRUE(stream.IsGood());
        EXPECT_EQ(read, value);
    }

    TEST(MemoryDataStreamTest, WritingAStringBeyondTheBoundFailsInsteadOfWritingAnUnreadableRecord)
    {
        std::string value(static_cast<size_t>(DataStream::MAX_STRING_LENGTH) + 1, 'q');
        MemoryDataStream stream;
        stream.Write(&value);
        EXPECT_FALSE(stream.IsGood());
        // Not even the length prefix is written, so no record exists that a reader would reject.
        EXPECT_TRUE(stream.GetBytes().empty());
    }
}
