/*
 * Tests the game command records. It checks each one's raw form against its big-endian wire bytes,
 * each type id and payload size against a fixed table, and that Swap applied twice restores a
 * record. It also checks how a stored flag word is read, that assignment keeps every field, and
 * that every command comes through a queue with its getters giving back what was sent. RawForm
 * swaps a copy into the queue's byte order, HostForm takes the bytes unchanged, and CommandLog
 * turns each delivered command into a line of its name and integer fields.
 */
#include "game/game_commands.h"

#include "event_system/event_listener.h"
#include "streams/hex_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace GameCommand;

namespace
{
    // A record as the queue holds it and the wire carries it.
    template <typename E>
    std::string RawForm(const E& record)
    {
        // Copied so the caller's record stays in host order.
        E copy(record);
        copy.Swap();
        return std::string(reinterpret_cast<const char*>(&copy), sizeof(copy));
    }

    template <typename E>
    std::string HostForm(const E& record)
    {
        // No swap: the bytes as the record holds them in memory, for comparing two records
        // directly.
        return std::string(reinterpret_cast<const char*>(&record), sizeof(record));
    }

    struct WireCase
    {
        const char* mName;
        std::string mRaw;
        // Space-separated hex, turned into bytes by HexBytes.
        const char* mExpectedHex;
    };

    // Every field value is chosen so that a swapped, missing or misplaced
    // byte shows.
    std::vector<WireCase> WireCases()
    {
        // Each field is a 4-byte big-endian word. For example, CreateUnit's 258 is 00 00 01 02 and
        // -2 is FF FF FF FE, DestroyUnit's true is 00 00 00 01, and INVALID_UNIT_ID shows as FF FF
        // FF FF. Records with no fields are a single zero byte.
        return {
            {"EndTurn", RawForm(EndTurn()), "00"},
            {"CreateUnit", RawForm(CreateUnit(UNIT_TYPE_BOMBER, TEAM_AXIS, 258, -2)),
             "00 00 00 0D 00 00 00 01 00 00 01 02 FF FF FF FE"},
            {"DestroyUnitAllowingGameOver", RawForm(DestroyUnit(3, true)), "00 00 00 03 00 00 00 01"},
            {"DestroyUnitOnly", RawForm(DestroyUnit(3, false)), "00 00 00 03 00 00 00 00"},
            {"UnfreezeUnit", RawForm(UnfreezeUnit(0x01020304)), "01 02 03 04"},
            {"MoveUnit", RawForm(MoveUnit(5, 7, 2)), "00 00 00 05 00 00 00 07 00 00 00 02"},
            {"Attack", RawForm(Attack(1, INVALID_UNIT_ID)), "00 00 00 01 FF FF FF FF"},
            {"Wait", RawForm(Wait(65536)), "00 01 00 00"},
            {"UndoMove", RawForm(UndoMove()), "00"},
            {"BuyUnit", RawForm(BuyUnit(4, 9, UNIT_TYPE_MACHINE_GUN)), "00 00 00 04 00 00 00 09 00 00 00 0E"},
            {"MergeUnits", RawForm(MergeUnits(10, 11)), "00 00 00 0A 00 00 00 0B"},
            {"LoadUnitForTransport", RawForm(LoadUnitForTransport(12, 13)), "00 00 00 0C 00 00 00 0D"},
            {"UnloadUnitFromTransport", RawForm(UnloadUnitFromTransport(6, 0, DIRECTION_LEFT)),
             "00 00 00 06 00 00 00 00 00 00 00 04"},
            {"PlayCard", RawForm(PlayCard(2)), "00 00 00 02"},
        };
    }

    class CommandWireTest : public ::testing::TestWithParam<WireCase>
    {
    };
}

TEST_P(CommandWireTest, RawFormIsTheBigEndianWireLayout)
{
    // Both sides go through ToHex so that a failure prints readable bytes.
    EXPECT_EQ(ToHex(GetParam().mRaw), ToHex(HexBytes(GetParam().mExpectedHex)));
}

// The name lambda gives each instance the case's mName as its test name.
INSTANTIATE_TEST_SUITE_P(AllCommands, CommandWireTest, ::testing::ValuesIn(WireCases()),
                         [](const ::testing::TestParamInfo<WireCase>& info) { return info.param.mName; });

namespace
{
    struct IdAndSize
    {
        std::string mName;
        int mTypeId;
        size_t mSize;
        uint32_t mExpectedId;
        size_t mExpectedSize;
    };

    template <typename E>
    IdAndSize Row(uint32_t expectedId, size_t expectedSize)
    {
        // sizeof(E) is the payload size, because a record's raw bytes are its whole object; any
        // change to a struct's layout changes what the queue and wire carry.
        return IdAndSize{E::GetEventTypeName(), GlobalGetEventTypeId<E>(), sizeof(E), expectedId, expectedSize};
    }
}

TEST(GameCommandRecords, TypeIdsAndPayloadSizesMatchTheWireTable)
{
    // Sizes are 1 for a record with no fields and otherwise 4 bytes per field; CreateUnit, for
    // example, has four fields and 16 bytes.
    const IdAndSize rows[] = {
        Row<EndTurn>(0x6A10C0BB, 1),
        Row<CreateUnit>(0xCC515AEB, 16),
        Row<DestroyUnit>(0x0647B36D, 8),
        Row<UnfreezeUnit>(0x1524FB3F, 4),
        Row<MoveUnit>(0xEA09A79E, 12),
        Row<Attack>(0xA658B841, 8),
        Row<Wait>(0x59C16642, 4),
        Row<UndoMove>(0x71D80868, 1),
        Row<BuyUnit>(0x9A6EB1C1, 12),
        Row<MergeUnits>(0xB1A15964, 8),
        Row<LoadUnitForTransport>(0x1E1E9B51, 8),
        Row<UnloadUnitFromTransport>(0x4C05E667, 12),
        Row<PlayCard>(0x0572F939, 4),
    };
    for (const IdAndSize& row : rows)
    {
        // The id is compared as unsigned so that ids with the top bit set match the hex in the
        // table.
        EXPECT_EQ(static_cast<uint32_t>(row.mTypeId), row.mExpectedId) << row.mName;
        EXPECT_EQ(row.mSize, row.mExpectedSize) << row.mName;
    }
}

TEST(GameCommandRecords, SwappingTwiceGivesBackTheRecord)
{
    // 0x01020304 has four distinct bytes and -7 is negative, so a swap that did not undo itself
    // would show.
    const UnloadUnitFromTransport unload(0x01020304, -7, DIRECTION_UP_LEFT);
    UnloadUnitFromTransport twice(unload);
    twice.Swap();
    twice.Swap();
    // Compared in host form, byte for byte.
    EXPECT_EQ(HostForm(twice), HostForm(unload));

    const CreateUnit create(UNIT_TYPE_TANK, TEAM_ALLIES, 1 << 20, -1);
    CreateUnit createTwice(create);
    createTwice.Swap();
    createTwice.Swap();
    EXPECT_EQ(HostForm(createTwice), HostForm(create));
}

TEST(GameCommandRecords, StoredFlagReadsLikeEveryStoredBool)
{
    // Only the lowest byte of the word decides, as for every bool that the
    // game reads from outside.
    DestroyUnit record(1, false);
    std::string raw = RawForm(record);
    // The allow-game-over word starts at byte 4, so index 6 is its third byte; after Swap that
    // byte is not the lowest, and the flag reads false.
    raw[4 + 2] = 1; // the word 00 00 01 00
    DestroyUnit fromWire(record);
    // memcpy lays the raw bytes over a record as a reader of wire data would, then Swap returns
    // them to host order.
    std::memcpy(&fromWire, raw.data(), sizeof(fromWire));
    fromWire.Swap();
    EXPECT_FALSE(fromWire.GetAllowGameOver());

    // Now the lowest byte is 2, which is non-zero, so the flag reads true.
    raw[4 + 3] = 2; // 00 00 01 02
    std::memcpy(&fromWire, raw.data(), sizeof(fromWire));
    fromWire.Swap();
    EXPECT_TRUE(fromWire.GetAllowGameOver());
}

TEST(GameCommandRecords, AssignableWhereCandidatesAreKept)
{
    MoveUnit move(1, 2, 3);
    // Assignment must replace every field with the new record's.
    move = MoveUnit(4, 5, 6);
    EXPECT_EQ(move.GetUnitId(), 4);
    EXPECT_EQ(move.GetDestTileX(), 5);
    EXPECT_EQ(move.GetDestTileY(), 6);

    Attack attack(1, 2);
    attack = Attack(3, 4);
    EXPECT_EQ(attack.GetAttackerUnitId(), 3);
    EXPECT_EQ(attack.GetDefenderUnitId(), 4);

    UnloadUnitFromTransport unload(1, 2, DIRECTION_RIGHT);
    unload = UnloadUnitFromTransport(7, 1, DIRECTION_DOWN_LEFT);
    EXPECT_EQ(unload.GetFromUnitId(), 7);
    EXPECT_EQ(unload.GetIndex(), 1);
    EXPECT_EQ(unload.GetDirection(), DIRECTION_DOWN_LEFT);
}

namespace
{
    // Receives every command and writes down what arrived, getter by getter.
    class CommandLog : public EventListener<CommandLog>
    {
    public:
        explicit CommandLog(EventQueue* queue)
        {
            // One registration per command type; each ReceiveEvent overload below matches one of
            // them.
            ListenToEvent<EndTurn>(this, queue);
            ListenToEvent<CreateUnit>(this, queue);
            ListenToEvent<DestroyUnit>(this, queue);
            ListenToEvent<UnfreezeUnit>(this, queue);
            ListenToEvent<MoveUnit>(this, queue);
            ListenToEvent<Attack>(this, queue);
            ListenToEvent<Wait>(this, queue);
            ListenToEvent<UndoMove>(this, queue);
            ListenToEvent<BuyUnit>(this, queue);
            ListenToEvent<MergeUnits>(this, queue);
            ListenToEvent<LoadUnitForTransport>(this, queue);
            ListenToEvent<UnloadUnitFromTransport>(this, queue);
            ListenToEvent<PlayCard>(this, queue);
        }

        void ReceiveEvent(const EndTurn&) { Add("EndTurn"); }
        void ReceiveEvent(const CreateUnit& c)
        {
            // Enum and bool getters are widened to int, so TEAM_AXIS logs as 1 and true as 1.
            Add("CreateUnit", {c.GetUnitType(), c.GetTeam(), c.GetTileX(), c.GetTileY()});
        }
        void ReceiveEvent(const DestroyUnit& c) { Add("DestroyUnit", {c.GetUnitId(), c.GetAllowGameOver()}); }
        void ReceiveEvent(const UnfreezeUnit& c) { Add("UnfreezeUnit", {c.GetUnitId()}); }
        void ReceiveEvent(const MoveUnit& c) { Add("MoveUnit", {c.GetUnitId(), c.GetDestTileX(), c.GetDestTileY()}); }
        void ReceiveEvent(const Attack& c) { Add("Attack", {c.GetAttackerUnitId(), c.GetDefenderUnitId()}); }
        void ReceiveEvent(const Wait& c) { Add("Wait", {c.GetUnitId()}); }
        void ReceiveEvent(const UndoMove&) { Add("UndoMove"); }
        void ReceiveEvent(const BuyUnit& c) { Add("BuyUnit", {c.GetTileX(), c.GetTileY(), c.GetUnitType()}); }
        void ReceiveEvent(const MergeUnits& c) { Add("MergeUnits", {c.GetFromUnitId(), c.GetToUnitId()}); }
        void ReceiveEvent(const LoadUnitForTransport& c)
        {
            Add("LoadUnitForTransport", {c.GetFromUnitId(), c.GetToUnitId()});
        }
        void ReceiveEvent(const UnloadUnitFromTransport& c)
        {
            Add("UnloadUnitFromTransport", {c.GetFromUnitId(), c.GetIndex(), c.GetDirection()});
        }
        void ReceiveEvent(const PlayCard& c) { Add("PlayCard", {c.GetIndex()}); }

        std::vector<std::string> mLines;

    private:
        void Add(const std::string& name, std::vector<int> fields = {})
        {
            std::string line = name;
            // Each field is appended after the name with one space; a command with none logs its
            // name alone.
            for (int field : fields)
                line += " " + std::to_string(field);
            mLines.push_back(line);
        }
    };
}

TEST(GameCommandRecords, EveryCommandArrivesFieldEqualThroughAQueue)
{
    EventQueue queue;
    CommandLog log(&queue);

    queue.AddEvent(EndTurn());
    queue.AddEvent(CreateUnit(UNIT_TYPE_ZEPPELIN, TEAM_AXIS, 11, 12));
    queue.AddEvent(DestroyUnit(13, true));
    queue.AddEvent(UnfreezeUnit(14));
    queue.AddEvent(MoveUnit(15, -16, 17));
    queue.AddEvent(Attack(18, 19));
    queue.AddEvent(Wait(20));
    queue.AddEvent(UndoMove());
    queue.AddEvent(BuyUnit(21, 22, UNIT_TYPE_CRUISER));
    queue.AddEvent(MergeUnits(23, 24));
    queue.AddEvent(LoadUnitForTransport(25, 26));
    queue.AddEvent(UnloadUnitFromTransport(27, 1, DIRECTION_DOWN_RIGHT));
    queue.AddEvent(PlayCard(28));
    // All thirteen are delivered in the order added.
    queue.DispatchEvents(0);

    // Enums appear as the integers Add printed.
    EXPECT_EQ(log.mLines, std::vector<std::string>({
                              "EndTurn",
                              "CreateUnit 6 1 11 12",
                              "DestroyUnit 13 1",
                              "UnfreezeUnit 14",
                              "MoveUnit 15 -16 17",
                              "Attack 18 19",
                              "Wait 20",
                              "UndoMove",
                              "BuyUnit 21 22 10",
                              "MergeUnits 23 24",
                              "LoadUnitForTransport 25 26",
                              "UnloadUnitFromTransport 27 1 2",
                              "PlayCard 28",
                          }));
}
