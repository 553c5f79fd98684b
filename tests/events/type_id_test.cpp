/*
 * Checks that each record's type id is the HashDjb2 hash of its qualified name, by comparing the
 * hash of every name in RECORD_IDS with its expected four bytes read big-endian, and that no two
 * of those hashes collide. Further tests pin how HashDjb2 itself works (multiply by 33 then XOR,
 * bytes sign-extended, stopping at the first zero) and that GlobalGetEventTypeId<T>() gives the
 * hash of T::GetEventTypeName().
 */
#include "event_system/event_type_id.h"

#include "test_records.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
    struct NamedId
    {
        const char* mName;
        unsigned char mBytes[4]; // big-endian, as sent on the wire
    };

    // Every record that passes through a queue. These ids are on the wire of
    // network matches, so they can never change.
    const NamedId RECORD_IDS[] = {
        {"GameCommand::EndTurn", {0x6A, 0x10, 0xC0, 0xBB}},
        {"GameCommand::CreateUnit", {0xCC, 0x51, 0x5A, 0xEB}},
        {"GameCommand::DestroyUnit", {0x06, 0x47, 0xB3, 0x6D}},
        {"GameCommand::UnfreezeUnit", {0x15, 0x24, 0xFB, 0x3F}},
        {"GameCommand::MoveUnit", {0xEA, 0x09, 0xA7, 0x9E}},
        {"GameCommand::Attack", {0xA6, 0x58, 0xB8, 0x41}},
        {"GameCommand::Wait", {0x59, 0xC1, 0x66, 0x42}},
        {"GameCommand::UndoMove", {0x71, 0xD8, 0x08, 0x68}},
        {"GameCommand::BuyUnit", {0x9A, 0x6E, 0xB1, 0xC1}},
        {"GameCommand::MergeUnits", {0xB1, 0xA1, 0x59, 0x64}},
        {"GameCommand::LoadUnitForTransport", {0x1E, 0x1E, 0x9B, 0x51}},
        {"GameCommand::UnloadUnitFromTransport", {0x4C, 0x05, 0xE6, 0x67}},
        {"GameCommand::PlayCard", {0x05, 0x72, 0xF9, 0x39}},
        {"ChatEvent::Say", {0x25, 0x25, 0x6C, 0x59}},
        {"GameEvent::MissionReady", {0x2D, 0xFB, 0x96, 0xA5}},
        {"GameEvent::TurnReady", {0xD0, 0x0E, 0xB1, 0xD4}},
        {"GameEvent::TurnStarted", {0x7A, 0x0E, 0x70, 0x9E}},
        {"GameEvent::UnitRepaired", {0xF7, 0xEE, 0x05, 0x38}},
        {"GameEvent::GotMoneyFromCities", {0x9E, 0xB3, 0xC2, 0xF9}},
        {"GameEvent::UnitCreated", {0x59, 0x4B, 0x87, 0xC4}},
        {"GameEvent::UnitDestroyed", {0xD9, 0x1A, 0xD7, 0x67}},
        {"GameEvent::UnitMoved", {0x5C, 0x25, 0x86, 0xD1}},
        {"GameEvent::UnitDoneTurn", {0x6B, 0xB3, 0xBC, 0x59}},
        {"GameEvent::UnitsMerged", {0x28, 0xF8, 0x5A, 0x8B}},
        {"GameEvent::UnitLoadedForTransport", {0xFC, 0xE0, 0x04, 0x7B}},
        {"GameEvent::UnitUnloadedFromTransport", {0x3A, 0xDC, 0x32, 0x8D}},
        {"GameEvent::BattleResult", {0x90, 0x1B, 0x67, 0x41}},
        {"GameEvent::MoveUndone", {0x75, 0xB9, 0xA4, 0xE8}},
        {"GameEvent::BuildingCaptureStart", {0x89, 0x6F, 0x4C, 0x90}},
        {"GameEvent::BuildingCaptureEnd", {0x39, 0xF4, 0xCF, 0x1F}},
        {"GameEvent::BuildingCaptured", {0xBB, 0x69, 0x11, 0xF4}},
        {"GameEvent::MissionOver", {0x47, 0x26, 0xAE, 0x20}},
        {"GameEvent::Dialog", {0x8B, 0xB2, 0x3E, 0x8A}},
        {"GameEvent::EndDialog", {0x35, 0x76, 0x75, 0x85}},
        {"GameEvent::CardPlayed", {0x9A, 0x70, 0x1D, 0x53}},
        {"GameEvent::CardReceived", {0xE2, 0x59, 0x9A, 0xB9}},
        {"GameEvent::ScrollTo", {0x10, 0x19, 0xF0, 0xD4}},
    };

    // Puts bytes[0] in the highest byte, so {0x12, 0x34, 0x56, 0x78} gives 0x12345678 whatever the
    // host's byte order.
    uint32_t FromBigEndian(const unsigned char bytes[4])
    {
        return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
               (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]);
    }
}

// Has no members of its own; INSTANTIATE_TEST_SUITE_P below turns each RECORD_IDS entry into a
// separate test case.
class RecordTypeIdTest : public ::testing::TestWithParam<NamedId>
{
};

TEST_P(RecordTypeIdTest, HashOfQualifiedNameIsTheWireId)
{
    const NamedId& record = GetParam();
    // Streaming the name makes a failure say which record's id no longer matches.
    EXPECT_EQ(HashDjb2(record.mName), FromBigEndian(record.mBytes)) << record.mName;
}

INSTANTIATE_TEST_SUITE_P(AllRecords, RecordTypeIdTest, ::testing::ValuesIn(RECORD_IDS),
                         [](const ::testing::TestParamInfo<NamedId>& info)
                         {
                             // Test names may hold only letters, digits and underscores, so the
                             // first "::" becomes "_"; every name in the table holds one.
                             std::string name = info.param.mName;
                             return name.replace(name.find("::"), 2, "_");
                         });

TEST(RecordTypeIds, AllThirtySevenAreDistinct)
{
    // A set drops equal ids, so its size matches the table's length only when all hashes differ.
    std::set<uint32_t> ids;
    for (const NamedId& record : RECORD_IDS)
        ids.insert(HashDjb2(record.mName));
    EXPECT_EQ(ids.size(), sizeof(RECORD_IDS) / sizeof(RECORD_IDS[0]));
    // Pinning the count means adding or removing a record also needs this number changed.
    EXPECT_EQ(ids.size(), 37u);
}

TEST(HashDjb2, EmptyStringIsZero)
{
    EXPECT_EQ(HashDjb2(""), 0u);
}

TEST(HashDjb2, MultipliesByThirtyThreeAndXors)
{
    // Starting at 5381 or adding instead of XOR would give other values.
    EXPECT_EQ(HashDjb2("abc"), 0x0001A920u);
    // With one character the result is that character alone; for "abc" it is 0x61, then 0x61*33 ^
    // 0x62 = 0xCE3, then 0xCE3*33 ^ 0x63 = 0x1A920.
    EXPECT_EQ(HashDjb2("a"), 0x61u);
}

TEST(HashDjb2, HighBytesAreSignExtended)
{
    // Each byte goes through a signed char, so 0xE9 widens to 0xFFFFFFE9 before the XOR rather
    // than staying 0xE9.
    EXPECT_EQ(HashDjb2("\xE9"), 0xFFFFFFE9u);
    EXPECT_EQ(HashDjb2("\x80"), 0xFFFFFF80u);
    EXPECT_EQ(HashDjb2("\xFF"), 0xFFFFFFFFu);
}

TEST(HashDjb2, StopsAtTheTerminatingZero)
{
    const char text[] = {'a', 'b', 'c', '\0', 'd'};
    // The 'd' after the '\0' is never read, so both hash only "abc".
    EXPECT_EQ(HashDjb2(text), HashDjb2("abc"));
}

TEST(GlobalGetEventTypeId, IsTheHashOfTheRecordsNameOnEveryCall)
{
    // GlobalGetEventTypeId returns int, so the unsigned hash is cast to compare with it.
    const int expected = static_cast<int>(HashDjb2("TestRecord::Number"));
    EXPECT_EQ(GlobalGetEventTypeId<TestRecord::Number>(), expected);
    // Calling twice checks that the id stays the same on every call.
    EXPECT_EQ(GlobalGetEventTypeId<TestRecord::Number>(), expected);
    EXPECT_NE(GlobalGetEventTypeId<TestRecord::Other>(), expected);
}
