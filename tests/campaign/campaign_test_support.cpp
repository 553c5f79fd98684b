/*
 * Fixture and byte-builder code shared by the campaign tests. SetUp loads the card factory from
 * the shipped cards file, makes a scratch folder named after suite and test with its missions
 * folder, then switches the working folder into it; TearDown undoes these in reverse.
 */
#include "campaign_test_support.h"

#include "game/card_factory.h"
#include "support/test_paths.h"

#include <filesystem>

void CampaignTest::SetUp()
{
    ASSERT_TRUE(CardFactory::CreateSingleton(TestPaths::Source("data/cards.txt")));
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    mFolder = TestPaths::MakeScratchFolder(std::string("campaign-") + test->test_suite_name() + "-" + test->name());
    std::filesystem::create_directories(mFolder + "/data/missions/campaign");
    mWorkingFolder.reset(new ScopedWorkingFolder(mFolder));
}

void CampaignTest::TearDown()
{
    mWorkingFolder.reset();
    CardFactory::DestroySingleton();
}

void CampaignTest::WriteMissions(const std::vector<Mission>& missions)
{
    for (const Mission& mission : missions)
    {
        TestPaths::WriteWholeFile(mFolder + "/data/missions/campaign/" + mission.fileName,
                                  "type=campaign\n"
                                  "mission_number=" + std::to_string(mission.number) + "\n"
                                  "name=" + mission.name + "\n"
                                  "starts_unlocked=" + (mission.startsUnlocked ? "1" : "0") + "\n"
                                  "unlocks=" + mission.unlocks + "\n");
    }
}

RecordBytes& RecordBytes::Int(int value)
{
    // Going through unsigned writes negatives as two's complement, high byte first: -2 becomes FF
    // FF FF FE.
    const unsigned word = static_cast<unsigned>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        mBytes.push_back(static_cast<char>((word >> shift) & 0xFF));
    return *this;
}

RecordBytes& RecordBytes::String(const std::string& value)
{
    Int(static_cast<int>(value.size()));
    mBytes += value;
    return *this;
}
