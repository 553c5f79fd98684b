/*
 * Checks the saved form of a CampaignProgress by writing and reading it through memory and file
 * streams and comparing against records spelled out with RecordBytes. A record as these tests
 * write it holds the player name, a count of mission records each with name and stars, a count of
 * cards each with name and in-deck flag, then the rank index and the number of deck slots. Load is
 * expected to keep the file name it is given, to add zero-star records for mission files missing
 * from the record, and to return null for a record that is cut short or holds values the rank
 * table and card list cannot give.
 */
#include "campaign_test_support.h"

#include "data_stream/file_data_stream.h"
#include "data_stream/memory_data_stream.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace
{
    // Loads from memory under a fixed file name, which the record bytes do not carry.
    std::unique_ptr<CampaignProgress> Read(const std::string& bytes)
    {
        MemoryDataStream stream(bytes);
        return std::unique_ptr<CampaignProgress>(CampaignProgress::Load(stream, "data/savegames/campaign/game-3.sav"));
    }

    // Saves into a memory stream and returns its bytes for exact comparison.
    std::string Write(const CampaignProgress& progress)
    {
        MemoryDataStream stream;
        progress.Save(stream);
        return stream.GetBytes();
    }

    // A record for the missions Alpha and Bravo with two cards, Mud selected,
    // at rank 2 with two slots.
    RecordBytes SoundRecord()
    {
        RecordBytes record;
        record.String("Alice").Int(2);
        record.String("Alpha").Int(3);
        record.String("Bravo").Int(0);
        record.Int(2).String("Mud").Bool(true).String("Poison Gas").Bool(false);
        // Rank index 2, then two slots: Mud's rank adds one to the starting one.
        record.Int(2).Int(2);
        return record;
    }
}

class CampaignRecordTest : public CampaignTest
{
protected:
    void SetUp() override
    {
        CampaignTest::SetUp();
        // Every test here runs with Alpha, unlocked and opening Bravo, and Bravo on disk.
        WriteMissions({{"a.mis", "Alpha", 1, true, "Bravo"}, {"b.mis", "Bravo", 2, false, ""}});
    }
};

TEST_F(CampaignRecordTest, NewCampaignRecordBytes)
{
    CampaignProgress progress("Alice", "x.sav");
    progress.AddCard(CardFactory::GetSingleton()->CreateCard("Poison Gas"));
    progress.SetCardInDeck(0, true);
    // Every campaign mission has a record, in byte-wise order of the names.
    RecordBytes expected;
    expected.String("Alice").Int(2).String("Alpha").Int(0).String("Bravo").Int(0);
    // One card, selected, then rank 0 and the single starting slot.
    expected.Int(1).String("Poison Gas").Bool(true).Int(0).Int(1);
    EXPECT_EQ(Write(progress), expected.Bytes());
}

TEST_F(CampaignRecordTest, RecordRoundTripsByteForByte)
{
    const std::string bytes = SoundRecord().Bytes();
    std::unique_ptr<CampaignProgress> progress = Read(bytes);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetPlayerName(), "Alice");
    EXPECT_EQ(progress->GetFileName(), "data/savegames/campaign/game-3.sav");
    EXPECT_EQ(progress->GetMissionProgress("Alpha")->GetStars(), 3);
    EXPECT_EQ(progress->GetTotalStars(), 3);
    ASSERT_EQ(progress->GetCardCount(), 2);
    EXPECT_EQ(progress->GetCard(0)->GetName(), "Mud");
    EXPECT_TRUE(progress->IsCardInDeck(0));
    EXPECT_FALSE(progress->IsCardInDeck(1));
    // Rank and slots come from the record as stored; 3 stars alone would give rank 0.
    EXPECT_EQ(progress->GetCampaignRank(), 2);
    EXPECT_EQ(progress->GetMaxDeckSize(), 2);
    EXPECT_EQ(progress->GetMissionCount(), 2);
    // Alpha has stars, so Bravo opens through Alpha's unlocks line.
    EXPECT_EQ(progress->GetUnlockedMissionCount(), 2);

    EXPECT_EQ(Write(*progress), bytes);
}

TEST_F(CampaignRecordTest, RoundTripThroughAFile)
{
    std::unique_ptr<CampaignProgress> progress = Read(SoundRecord().Bytes());
    ASSERT_NE(progress, nullptr);
    // Bravo's 2 and the retired mission's 1 plus Alpha's 3 make 6, below rank 2's 10, so
    // DetermineRank leaves the stored rank 2.
    progress->GetMissionProgress("Bravo")->SetStars(2);
    progress->GetMissionProgress("Charlie (retired)")->SetStars(1);
    progress->DetermineRank();

    const std::string path = mFolder + "/campaign.sav";
    {
        // The write must pass Commit, and the stream closes at the end of the scope before the
        // file is read back.
        FileDataStream out(DataStream::WRITE, path);
        ASSERT_TRUE(out.IsGood());
        progress->Save(out);
        ASSERT_TRUE(out.Commit());
    }
    const std::string bytes = TestPaths::ReadWholeFile(path);
    EXPECT_EQ(bytes, Write(*progress));

    FileDataStream in(DataStream::READ, path);
    std::unique_ptr<CampaignProgress> copy(CampaignProgress::Load(in, path));
    ASSERT_NE(copy, nullptr);
    // A mission no longer in the campaign folder keeps its record and stars.
    EXPECT_EQ(copy->GetMissionProgress("Charlie (retired)")->GetStars(), 1);
    EXPECT_EQ(copy->GetTotalStars(), 6);
    EXPECT_EQ(copy->GetCampaignRank(), progress->GetCampaignRank());
    EXPECT_EQ(Write(*copy), bytes);
}

TEST_F(CampaignRecordTest, MissionsMissingFromTheRecordGetZeroStars)
{
    RecordBytes record;
    // Name Bob, one mission record (Alpha, 1 star), no cards, rank 0 and one slot.
    record.String("Bob").Int(1).String("Alpha").Int(1).Int(0).Int(0).Int(1);
    std::unique_ptr<CampaignProgress> progress = Read(record.Bytes());
    ASSERT_NE(progress, nullptr);
    RecordBytes expected;
    // Saving adds a zero-star record for Bravo, whose file exists, and keeps missions in name
    // order.
    expected.String("Bob").Int(2).String("Alpha").Int(1).String("Bravo").Int(0).Int(0).Int(0).Int(1);
    EXPECT_EQ(Write(*progress), expected.Bytes());
}

TEST_F(CampaignRecordTest, DamagedRecordsFail)
{
    struct Case
    {
        const char* label;
        std::string bytes;
    };
    // Builds a record's tail: cards Mud and Rust, Mud selected when selected is at least 1 and
    // both when it is 2, then rank and slots.
    auto withCardsAndRank = [](RecordBytes record, int selected, int rank, int slots)
    {
        record.Int(2).String("Mud").Bool(selected >= 1).String("Rust").Bool(selected >= 2);
        record.Int(rank).Int(slots);
        return record.Bytes();
    };
    RecordBytes twoMissions;
    twoMissions.String("Alice").Int(2).String("Alpha").Int(3).String("Bravo").Int(0);

    RecordBytes repeated;
    repeated.String("Alice").Int(2).String("Alpha").Int(3).String("Alpha").Int(1);
    RecordBytes negativeStars;
    negativeStars.String("Alice").Int(1).String("Alpha").Int(-2);
    RecordBytes unknownCard;
    unknownCard.String("Alice").Int(0).Int(1).String("Sunshine").Bool(false).Int(0).Int(1);
    const std::string sound = SoundRecord().Bytes();

    // Each case changes one part of an otherwise loadable record.
    const Case cases[] = {
        {"repeated mission", withCardsAndRank(repeated, 0, 0, 1)},
        {"negative stars", withCardsAndRank(negativeStars, 0, 0, 1)},
        {"card that is no kind", unknownCard.Bytes()},
        {"rank 20", withCardsAndRank(twoMissions, 0, 20, 1)},
        {"rank -1", withCardsAndRank(twoMissions, 0, -1, 1)},
        {"more selected cards than slots", withCardsAndRank(twoMissions, 2, 2, 1)},
        {"selected card without slots", withCardsAndRank(twoMissions, 1, 0, 0)},
        // The ranks give seven slots to the new campaign's one.
        {"more slots than the ranks give", withCardsAndRank(twoMissions, 0, 19, 9)},
        {"slots at the largest int", withCardsAndRank(twoMissions, 2, 19, INT_MAX)},
        {"slots below none", withCardsAndRank(twoMissions, 0, 0, -1)},
        {"cut before the deck slots", sound.substr(0, sound.size() - 4)},
        {"cut inside a name", sound.substr(0, 12)},
        {"empty", std::string()},
    };
    // Read hands back a unique_ptr, so a record that does load is deleted here as well.
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.bytes), nullptr) << c.label;

    // The same record with sound values loads.
    EXPECT_NE(Read(withCardsAndRank(twoMissions, 2, 19, 2)), nullptr);
    // Zero slots load at rank 0 when nothing is selected, fewer than the one a new campaign starts
    // with.
    EXPECT_NE(Read(withCardsAndRank(twoMissions, 0, 0, 0)), nullptr);
    // Rank 19 allows up to 8 slots, the seven rank rewards plus the starting one.
    EXPECT_NE(Read(withCardsAndRank(twoMissions, 2, 19, 8)), nullptr);
}
