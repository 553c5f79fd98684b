/*
 * Checks that the 32-bit byte order hooks rewrite a value in place as big-endian bytes, whether it
 * is an integer, flag, unit id, enum, raw word or float, that swapping twice restores it, and that
 * they work at unaligned offsets.
 */
#include "event_system/byte_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
    // Copies the four bytes as they lie in memory, so tests compare byte order rather than numeric
    // value.
    std::string BytesOf(const void* value)
    {
        return std::string(static_cast<const char*>(value), 4);
    }

    const std::string BIG_ENDIAN_01020304("\x01\x02\x03\x04", 4);
}

// Each hook turns a host-order field into big-endian bytes in memory, so the
// expectations hold on hosts of either byte order.
TEST(ByteOrderHooks, TurnHostValuesIntoBigEndianBytes)
{
    int32_t integer = 0x01020304;
    SWAP32INT(&integer);
    EXPECT_EQ(BytesOf(&integer), BIG_ENDIAN_01020304);

    int32_t flag = 0x01020304;
    SWAP32BOOL(&flag);
    EXPECT_EQ(BytesOf(&flag), BIG_ENDIAN_01020304);

    UnitId unitId = 0x01020304;
    SWAP32UNITID(&unitId);
    EXPECT_EQ(BytesOf(&unitId), BIG_ENDIAN_01020304);

    Direction direction = static_cast<Direction>(0x01020304);
    SWAP32ENUM(&direction);
    EXPECT_EQ(BytesOf(&direction), BIG_ENDIAN_01020304);

    int32_t word = 0x01020304;
    SWAP32(&word);
    EXPECT_EQ(BytesOf(&word), BIG_ENDIAN_01020304);

    // In IEEE 754 single precision, 1.0f is 0x3F800000, so its big-endian bytes are 3F 80 00 00.
    float number = 1.0f;
    SWAP32FLOAT(&number);
    EXPECT_EQ(BytesOf(&number), std::string("\x3F\x80\x00\x00", 4));
}

TEST(ByteOrderHooks, SwappingTwiceRestoresTheValue)
{
    int32_t value = -123456789;
    SWAP32INT(&value);
    SWAP32INT(&value);
    EXPECT_EQ(value, -123456789);

    Team team = TEAM_AXIS;
    SWAP32ENUM(&team);
    SWAP32ENUM(&team);
    EXPECT_EQ(team, TEAM_AXIS);
}

TEST(ByteOrderHooks, WorkOnUnalignedWordsInsideAPayload)
{
    // The word sits at offset 1 of zeroed bytes, so bytes 0, 5 and 6 must stay zero.
    char payload[7] = {};
    const int32_t value = 0x11223344;
    std::memcpy(payload + 1, &value, 4);
    SWAP32(payload + 1);
    EXPECT_EQ(std::string(payload, 7), std::string("\x00\x11\x22\x33\x44\x00\x00", 7));
}
