/*
 * Checks the fixed binary record that Unit::Save writes and Unit::Load reads back through a
 * MemoryDataStream. Every field is one four-byte word built with Words, in a set order, and a
 * transport adds one word per cargo id after its cargo count. Load takes the roster as the lookup
 * the loaded unit uses to reach its cargo and the map to bound its tile, and returns nullptr for a
 * record with a field out of range or cut short. The fixture's tables must be installed before
 * units are built or loaded, since capacities and ammunition come from them.
 */
#include "game/map.h"
#include "game/unit.h"

#include "big_endian_words.h"
#include "data_stream/memory_data_stream.h"
#include "support/scoped_tables.h"
#include "unit_roster.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    class UnitRecordTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The truck may carry two infantry and the tank starts with four shots; the cargo
            // cases and TankRecord's ammunition of 4 rely on these entries.
            mTables.Set(GameTables::STAT1_TRANSPORT_CAPACITY, UNIT_TYPE_TRUCK, 2);
            mTables.Set(GameTables::STAT2_CAN_CARRY, UNIT_TYPE_TRUCK, UNIT_TYPE_INFANTRY, 1);
            mTables.Set(GameTables::STAT1_GUN1_AMMO, UNIT_TYPE_TANK, 4);
            // Install comes after every Set so units built or loaded in a test see the full
            // tables.
            mTables.Install();
        }

        std::string Save(const Unit& unit)
        {
            MemoryDataStream stream;
            // A failed save is reported here, but whatever bytes were written are still returned,
            // so the caller's comparison fails too.
            EXPECT_TRUE(unit.Save(stream));
            return stream.GetBytes();
        }

        std::unique_ptr<Unit> Load(const std::string& bytes)
        {
            MemoryDataStream stream(bytes);
            // Load hands back an owning raw pointer, or nullptr for a bad record, so wrapping it
            // frees loaded units and lets tests check the pointer for truth.
            return std::unique_ptr<Unit>(Unit::Load(&mRoster, stream, mMap));
        }

        // A truck of team 1 carrying units 30 and 31, every field set to a
        // value of its own.
        std::unique_ptr<Unit> MakeLoadedTruck()
        {
            // The truck is owned by the returned pointer, while cargo 30 and 31 are owned by the
            // roster, which is where a loaded copy finds them later.
            std::unique_ptr<Unit> truck(new Unit(&mRoster, 12, UNIT_TYPE_TRUCK, TEAM_AXIS, 5, 3));
            truck->SetFaceDir(Unit::FACE_DIR_RIGHT);
            truck->SetHealth(7);
            truck->SetSuppression(2);
            truck->SetExperience(3);
            truck->SetAmmoGun1(1);
            truck->SetHasMovedThisTurn(true);
            truck->SetHasAttackedThisTurn(true);
            truck->SetIsInTransport(true);
            truck->SetMovementRangeOverride(4);
            truck->SetDamageMultiplier(2);
            // Cargo ids are saved in boarding order, 30 at offset 52 and 31 at offset 56.
            truck->LoadUnitForTransport(mRoster.Add(30, UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 3));
            truck->LoadUnitForTransport(mRoster.Add(31, UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 3));
            return truck;
        }

        // A plain record of a tank of team 0 at (1, 1); fields by position.
        static std::string TankRecord(int id = 3, int type = UNIT_TYPE_TANK, int team = TEAM_ALLIES,
                                      int x = 1, int y = 1, int facing = 1, int health = 10,
                                      int suppression = 0, int experience = 0, int ammo = 4,
                                      int override = 0, int multiplier = 1)
        {
            // Sixteen words, 64 bytes: the three zeros after the ammunition are moved, done and a
            // cargo count of 0, so no cargo ids follow, and the next zero is the in-transport flag
            // ahead of override and multiplier. The defaults match what a new allied tank at (1,
            // 1) saves.
            return Words({id, type, team, x, y, facing, health, suppression, experience, ammo, 0, 0, 0,
                          0, override, multiplier});
        }

        ScopedTables mTables;
        UnitRoster mRoster;
        // An 8 by 6 map: x must lie in 0..7 and y in 0..5 for Load to accept a record.
        Map mMap{8, 6};
    };
}

TEST_F(UnitRecordTest, FieldsLieAtTheirOffsets)
{
    const std::string bytes = Save(*MakeLoadedTruck());
    // Sixteen fixed words plus two cargo ids make 18 words of 4 bytes.
    ASSERT_EQ(bytes.size(), 72u);
    struct Field
    {
        size_t offset;
        int value;
        const char* what;
    };
    // The done word at 44 is 0 although the truck attacked: the attacked flag has no place in the
    // record, and done was never set.
    const Field fields[] = {
        {0, 12, "id"},
        {4, UNIT_TYPE_TRUCK, "type"},
        {8, TEAM_AXIS, "team"},
        {12, 5, "tile x"},
        {16, 3, "tile y"},
        {20, Unit::FACE_DIR_RIGHT, "facing"},
        {24, 7, "health"},
        {28, 2, "suppression"},
        {32, 3, "experience"},
        {36, 1, "gun-1 ammunition"},
        {40, 1, "moved"},
        {44, 0, "done"},
        {48, 2, "cargo count"},
        {52, 30, "first cargo id"},
        {56, 31, "second cargo id"},
        {60, 1, "in transport"},
        {64, 4, "movement range override"},
        {68, 2, "damage multiplier"},
    };
    // Each field is compared as its own four-byte word, so a swapped or shifted field names its
    // offset in the failure.
    for (const Field& field : fields)
        EXPECT_EQ(bytes.substr(field.offset, 4), Words({field.value})) << field.what << " at " << field.offset;
}

TEST_F(UnitRecordTest, RecordWithoutCargoIsSixtyFourBytes)
{
    const Unit tank(&mRoster, 3, UNIT_TYPE_TANK, TEAM_ALLIES, 1, 1);
    // A fresh allied tank with no cargo writes exactly the default TankRecord, 64 bytes with a
    // cargo count of 0.
    EXPECT_EQ(Save(tank), TankRecord());
}

TEST_F(UnitRecordTest, RoundTripsByteForByteExceptTheAttackedFlag)
{
    const std::unique_ptr<Unit> truck = MakeLoadedTruck();
    const std::string bytes = Save(*truck);
    const std::unique_ptr<Unit> loaded = Load(bytes);
    ASSERT_TRUE(loaded);
    // Saving the loaded unit gives back the same bytes; only HasAttackedThisTurn, which is not
    // stored, comes back false.
    EXPECT_EQ(Save(*loaded), bytes);

    EXPECT_FALSE(loaded->HasAttackedThisTurn());
    EXPECT_EQ(loaded->GetUnitId(), 12);
    EXPECT_EQ(loaded->GetUnitType(), UNIT_TYPE_TRUCK);
    EXPECT_EQ(loaded->GetTeam(), TEAM_AXIS);
    EXPECT_EQ(loaded->GetTileX(), 5);
    EXPECT_EQ(loaded->GetTileY(), 3);
    EXPECT_EQ(loaded->GetFaceDir(), Unit::FACE_DIR_RIGHT);
    EXPECT_EQ(loaded->GetHealth(), 7);
    EXPECT_EQ(loaded->GetSuppression(), 2);
    EXPECT_EQ(loaded->GetExperience(), 3);
    EXPECT_EQ(loaded->GetAmmoGun1(), 1);
    EXPECT_TRUE(loaded->HasMovedThisTurn());
    EXPECT_FALSE(loaded->IsDoneTurn());
    EXPECT_EQ(loaded->GetTransportUnitsCount(), 2);
    EXPECT_EQ(loaded->GetTransportUnit(0), 30);
    EXPECT_EQ(loaded->GetTransportUnit(1), 31);
    EXPECT_TRUE(loaded->IsInTransport());
    // The saved override of 4 is what GetMovementRange reports after load.
    EXPECT_EQ(loaded->GetMovementRange(), 4);
    EXPECT_EQ(loaded->GetDamageMultiplier(), 2);

    // The loaded unit reaches its cargo through the lookup it was given.
    loaded->SetTileX(6);
    // Moving the loaded truck moves unit 30 in the roster, so Load wired the unit to the lookup it
    // was passed.
    EXPECT_EQ(mRoster.GetUnit(30)->GetTileX(), 6);
}

TEST_F(UnitRecordTest, ValuesAtTheEdgesOfTheirRangesLoad)
{
    // Boundary values that must still load: id 0, the far corner (7, 5), facing 0, health 0 and
    // experience 5; then health and suppression 10 with ammunition -3, override 256 and multiplier
    // 16; then an override of -7.
    const std::string records[] = {
        TankRecord(0, UNIT_TYPE_MACHINE_GUN, TEAM_AXIS, 7, 5, 0, 0, 0, 5),
        TankRecord(3, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 0, 0, 1, 10, 10, 0, -3, 256, 16),
        TankRecord(3, UNIT_TYPE_TANK, TEAM_ALLIES, 1, 1, 1, 10, 0, 0, 4, -7, 1),
    };
    for (const std::string& record : records)
        EXPECT_TRUE(Load(record));
}

TEST_F(UnitRecordTest, DamagedRecordsFailTheLoad)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Each case breaks one field of an otherwise loadable record. An override of 257 fails where
    // 256 loads, and a multiplier of 0 fails where 1 loads. The cargo cases give the tank, which
    // has no capacity entry, one cargo; the truck three where it may carry two; a negative count;
    // id -1; its own id 3; and id 8 twice.
    const Case cases[] = {
        {"negative id", TankRecord(-1)},
        {"type past the last", TankRecord(3, UNIT_TYPE_COUNT)},
        {"negative type", TankRecord(3, -1)},
        {"team nobody", TankRecord(3, UNIT_TYPE_TANK, TEAM_NOBODY)},
        {"negative team", TankRecord(3, UNIT_TYPE_TANK, -1)},
        {"left of the map", TankRecord(3, UNIT_TYPE_TANK, 0, -1, 1)},
        {"right of the map", TankRecord(3, UNIT_TYPE_TANK, 0, 8, 1)},
        {"above the map", TankRecord(3, UNIT_TYPE_TANK, 0, 1, -1)},
        {"below the map", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 6)},
        {"facing past right", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, 2)},
        {"negative facing", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, -1)},
        {"health above 10", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, 1, 11)},
        {"negative health", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, 1, -1)},
        {"suppression above 10", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, 1, 10, 11)},
        {"negative suppression", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, 1, 10, -1)},
        {"experience above 5", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, 1, 10, 0, 6)},
        {"negative experience", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, 1, 10, 0, -1)},
        {"reach beyond any path", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, 1, 10, 0, 0, 4, 257)},
        {"damage multiplier 0", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, 1, 10, 0, 0, 4, 0, 0)},
        {"huge damage multiplier", TankRecord(3, UNIT_TYPE_TANK, 0, 1, 1, 1, 10, 0, 0, 4, 0, 1 << 30)},
        {"cargo on a type that carries nothing",
         Words({3, UNIT_TYPE_TANK, 0, 1, 1, 1, 10, 0, 0, 4, 0, 0, 1, 8, 0, 0, 1})},
        {"more cargo than the type carries",
         Words({3, UNIT_TYPE_TRUCK, 0, 1, 1, 1, 10, 0, 0, 0, 0, 0, 3, 8, 9, 10, 0, 0, 1})},
        {"negative cargo count", Words({3, UNIT_TYPE_TRUCK, 0, 1, 1, 1, 10, 0, 0, 0, 0, 0, -1, 0, 0, 1})},
        {"invalid cargo id", Words({3, UNIT_TYPE_TRUCK, 0, 1, 1, 1, 10, 0, 0, 0, 0, 0, 1, -1, 0, 0, 1})},
        {"carries itself", Words({3, UNIT_TYPE_TRUCK, 0, 1, 1, 1, 10, 0, 0, 0, 0, 0, 1, 3, 0, 0, 1})},
        {"carries one unit twice", Words({3, UNIT_TYPE_TRUCK, 0, 1, 1, 1, 10, 0, 0, 0, 0, 0, 2, 8, 8, 0, 0, 1})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Load(c.bytes)) << c.what;
    // A truck with two distinct cargo ids loads even though units 8 and 9 are not in the roster,
    // so each case above fails for its one damaged field.
    EXPECT_TRUE(Load(Words({3, UNIT_TYPE_TRUCK, 0, 1, 1, 1, 10, 0, 0, 0, 0, 0, 2, 8, 9, 0, 0, 1})));
}

TEST_F(UnitRecordTest, CargoCountIsCheckedBeforeAnyIdIsRead)
{
    // Thirteen words, 52 bytes, ending in a cargo count far above the truck's capacity of 2.
    const std::string head = Words({3, UNIT_TYPE_TRUCK, 0, 1, 1, 1, 10, 0, 0, 0, 0, 0, 0x7FFFFFFF});
    MemoryDataStream stream(head + std::string(64, '\0'));
    EXPECT_EQ(Unit::Load(&mRoster, stream, mMap), nullptr);
    // The read position stops right after the count: Load rejects it before reading any of the 64
    // zero bytes that would pass for cargo ids.
    EXPECT_EQ(stream.GetReadPosition(), head.size());
}

TEST_F(UnitRecordTest, EveryTruncationFailsTheLoad)
{
    const std::string bytes = Save(*MakeLoadedTruck());
    // Every shorter prefix fails, from the empty string through cuts in the middle of a word to a
    // record missing only its last byte.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(Load(bytes.substr(0, length))) << "cut at " << length;
}

TEST_F(UnitRecordTest, LoadReadsOnlyItsOwnRecord)
{
    const std::string first = Save(*MakeLoadedTruck());
    const std::string second = TankRecord();
    MemoryDataStream stream(first + second);
    std::unique_ptr<Unit> truck(Unit::Load(&mRoster, stream, mMap));
    ASSERT_TRUE(truck);
    // Load leaves the stream at the end of its own record, so back-to-back records load one after
    // another and a third Load on the spent stream gives nullptr.
    EXPECT_EQ(stream.GetReadPosition(), first.size());
    std::unique_ptr<Unit> tank(Unit::Load(&mRoster, stream, mMap));
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->GetUnitType(), UNIT_TYPE_TANK);
    EXPECT_EQ(Unit::Load(&mRoster, stream, mMap), nullptr);
}
