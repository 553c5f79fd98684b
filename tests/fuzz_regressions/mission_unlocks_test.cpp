// A mission file may list any number of unlocked missions, but the stored
// form of a mission refuses lists longer than MissionInfo::MAX_UNLOCKS. A
// save game of such a mission must fail when written, not when it is loaded
// again: by then the player's match is lost.
#include "data_stream/file_data_stream.h"
#include "data_stream/memory_data_stream.h"
#include "game/mission_info.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
    // Writes a mission file whose unlocks line lists count names m0, m1, ... separated by commas,
    // so that count 3 gives "m0,m1,m2" and count 0 gives an empty list. It then loads the file,
    // with the caller owning the result.
    std::unique_ptr<MissionInfo> MissionWithUnlocks(int count)
    {
        std::string unlocks;
        for (int index = 0; index < count; ++index)
            unlocks += (index > 0 ? "," : "") + std::string("m") + std::to_string(index);
        const std::string path = TestPaths::MakeScratchFolder("mission_unlocks") + "/unlocks.mis";
        TestPaths::WriteWholeFile(path, "name=Unlocks\nunlocks=" + unlocks + "\n");
        return std::unique_ptr<MissionInfo>(MissionInfo::LoadFromMisFile(path));
    }
}

// The fixture's list of 300 unlocks loads from a mission file, which puts no limit on the list.
// Only the save must fail.
TEST(MissionUnlocksRegression, FixtureWithTooManyUnlocksFailsItsSave)
{
    std::unique_ptr<MissionInfo> mission(
        MissionInfo::LoadFromMisFile(TestPaths::Fixture("fuzz/mission_file/too_many_unlocks.mis")));
    ASSERT_TRUE(mission);
    ASSERT_EQ(300, mission->GetUnlocksCount());

    MemoryDataStream stream;
    // The failure shows up in the stream's state, which the test checks.
    mission->Save(stream);
    EXPECT_FALSE(stream.IsGood());
}

TEST(MissionUnlocksRegression, SaveFailsExactlyWhenTheLoadWouldRefuseTheList)
{
    struct Case
    {
        int mUnlocks;
        bool mSaves;
    };
    const Case cases[] = {
        {MissionInfo::MAX_UNLOCKS - 1, true},
        {MissionInfo::MAX_UNLOCKS, true},
        {MissionInfo::MAX_UNLOCKS + 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mUnlocks);
        std::unique_ptr<MissionInfo> mission = MissionWithUnlocks(c.mUnlocks);
        ASSERT_TRUE(mission);
        ASSERT_EQ(c.mUnlocks, mission->GetUnlocksCount());
        MemoryDataStream stream;
        mission->Save(stream);
        EXPECT_EQ(c.mSaves, stream.IsGood());
        // Rows whose save is refused stop here, so no bytes are read back.
        if (!c.mSaves)
            continue;
        // Reading back what was saved proves that each count a save accepts is also accepted by
        // the load.
        MemoryDataStream reading(stream.GetBytes());
        std::unique_ptr<MissionInfo> reread(MissionInfo::Load(reading));
        ASSERT_TRUE(reread);
        EXPECT_EQ(c.mUnlocks, reread->GetUnlocksCount());
    }
}

TEST(MissionUnlocksRegression, FailedSaveLeavesTheEarlierSaveGameInPlace)
{
    const std::string path = TestPaths::MakeScratchFolder("mission_unlocks_file") + "/game-0.sav";
    TestPaths::WriteWholeFile(path, "earlier save");
    std::unique_ptr<MissionInfo> mission = MissionWithUnlocks(MissionInfo::MAX_UNLOCKS + 1);
    ASSERT_TRUE(mission);

    FileDataStream stream(DataStream::WRITE, path);
    ASSERT_TRUE(stream.IsGood());
    mission->Save(stream);
    // Commit reports the failed save and must leave the earlier file's contents untouched.
    EXPECT_FALSE(stream.Commit());
    EXPECT_EQ("earlier save", TestPaths::ReadWholeFile(path));
}
