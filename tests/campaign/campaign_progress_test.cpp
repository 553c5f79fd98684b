/*
 * Checks CampaignProgress against missions written into a scratch folder: which missions load and
 * in what order, which start unlocked or open later, how stars are recorded and totalled, and how
 * ranks, reward cards and deck slots follow from the star total. Each test writes its missions
 * before constructing a progress, whose mission list comes from that folder. Unlocks and
 * promotions are checked right after DetermineUnlockedMissions or DetermineRank, which the tests
 * call once stars are set. The helpers flatten unlocked missions and owned cards into name lists
 * so a whole order can be compared at once.
 */
#include "campaign_test_support.h"

#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/mission_info.h"
#include "support/test_paths.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    // Collects unlocked mission names in the order the progress reports them, so a test checks the
    // unlock order and not just membership; an empty list when nothing is unlocked.
    std::vector<std::string> UnlockedNames(const CampaignProgress& progress)
    {
        std::vector<std::string> names;
        for (int i = 0; i < progress.GetUnlockedMissionCount(); ++i)
            names.push_back(progress.GetUnlockedMissionInfo(i)->GetName());
        return names;
    }

    // Lists owned cards by name in index order, which the promotion tests expect to match the
    // order of the ranks that awarded them.
    std::vector<std::string> CardNames(const CampaignProgress& progress)
    {
        std::vector<std::string> names;
        for (int i = 0; i < progress.GetCardCount(); ++i)
            names.push_back(progress.GetCard(i)->GetName());
        return names;
    }

    // Gives the progress count extra "Rust" cards made by the factory the fixture loaded; zero or
    // a negative count adds nothing.
    void AddCards(CampaignProgress& progress, int count)
    {
        for (int i = 0; i < count; ++i)
            progress.AddCard(CardFactory::GetSingleton()->CreateCard("Rust"));
    }
}

TEST_F(CampaignTest, NewCampaignStartsAtTheFirstRank)
{
    // Written out of order so the test shows sorting by mission number: b.mis (2), a.mis (1) and
    // c.mis (3) come back as Arrival, Bridgehead, Coastline.
    WriteMissions({{"b.mis", "Bridgehead", 2, true, ""},
                   {"a.mis", "Arrival", 1, true, ""},
                   {"c.mis", "Coastline", 3, false, ""}});
    CampaignProgress progress("Alice", "data/savegames/campaign/game-0.sav");
    EXPECT_EQ(progress.GetPlayerName(), "Alice");
    EXPECT_EQ(progress.GetFileName(), "data/savegames/campaign/game-0.sav");
    // The rank is a zero-based index while its title is one-based: index 0 reads "Rank 1".
    EXPECT_EQ(progress.GetCampaignRank(), 0);
    EXPECT_STREQ(progress.GetCampaignRankString(progress.GetCampaignRank()), "Rank 1");
    // A new campaign has one deck slot before any rank reward adds more.
    EXPECT_EQ(progress.GetMaxDeckSize(), 1);
    EXPECT_EQ(progress.GetCardCount(), 0);
    EXPECT_EQ(progress.GetTotalStars(), 0);

    ASSERT_EQ(progress.GetMissionCount(), 3);
    EXPECT_EQ(progress.GetMissionInfo(0)->GetName(), "Arrival");
    EXPECT_EQ(progress.GetMissionInfo(1)->GetName(), "Bridgehead");
    EXPECT_EQ(progress.GetMissionInfo(2)->GetName(), "Coastline");
    // Only the two missions marked to start unlocked are open; Coastline stays shut.
    EXPECT_EQ(UnlockedNames(progress), (std::vector<std::string>{"Arrival", "Bridgehead"}));
}

TEST_F(CampaignTest, StartNewTakesTheFirstUnusedSaveName)
{
    WriteMissions({{"a.mis", "Arrival", 1, true, ""}});
    // The fixture only makes the missions folder, so the save folder is created here for the taken
    // names.
    std::filesystem::create_directories(mFolder + "/data/savegames/campaign");
    TestPaths::WriteWholeFile(mFolder + "/data/savegames/campaign/game-0.sav", "x");
    TestPaths::WriteWholeFile(mFolder + "/data/savegames/campaign/game-2.sav", "x");

    std::unique_ptr<CampaignProgress> progress(CampaignProgress::StartNew("Bob"));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetPlayerName(), "Bob");
    // game-0 and game-2 exist, so the lowest free number, 1, is taken rather than one past the
    // highest; the name is relative to the working folder.
    EXPECT_EQ(progress->GetFileName(), "data/savegames/campaign/game-1.sav");
    EXPECT_EQ(progress->GetMissionCount(), 1);
    // Nothing is written before the campaign is saved.
    EXPECT_FALSE(std::filesystem::exists(mFolder + "/data/savegames/campaign/game-1.sav"));
}

TEST_F(CampaignTest, MissionsOfOneNumberSortByName)
{
    // Ties on mission number break on name, and numbers compare as numbers: Yankee (2), then Echo
    // and Zulu (both 3, Echo first), then Kilo (10), which a text sort would put before 2.
    WriteMissions({{"1.mis", "Zulu", 3, true, ""}, {"2.mis", "Echo", 3, true, ""}, {"3.mis", "Kilo", 10, true, ""},
                   {"4.mis", "Yankee", 2, true, ""}});
    CampaignProgress progress("Alice", "x.sav");
    ASSERT_EQ(progress.GetMissionCount(), 4);
    const char* const order[] = {"Yankee", "Echo", "Zulu", "Kilo"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(progress.GetMissionInfo(i)->GetName(), order[i]);
}

TEST_F(CampaignTest, FoldersAndOtherFilesAreLeftOut)
{
    WriteMissions({{"a.mis", "Arrival", 1, true, ""}});
    // A directory named like a mission and a .txt file holding a name line are both skipped; only
    // Arrival's regular .mis file counts.
    std::filesystem::create_directories(mFolder + "/data/missions/campaign/folder.mis");
    TestPaths::WriteWholeFile(mFolder + "/data/missions/campaign/notes.txt", "name=Notes\n");
    CampaignProgress progress("Alice", "x.sav");
    ASSERT_EQ(progress.GetMissionCount(), 1);
    EXPECT_EQ(progress.GetMissionInfo(0)->GetName(), "Arrival");
}

TEST_F(CampaignTest, WonMissionsUnlockInTheOrderTheyName)
{
    // Alpha's unlocks line names Charlie before Bravo and also a mission with no file, Nowhere.
    WriteMissions({{"a.mis", "Alpha", 1, true, "Charlie,Bravo,Nowhere"},
                   {"b.mis", "Bravo", 2, false, ""},
                   {"c.mis", "Charlie", 3, false, ""}});
    CampaignProgress progress("Alice", "x.sav");
    EXPECT_EQ(UnlockedNames(progress), (std::vector<std::string>{"Alpha"}));

    progress.GetMissionProgress("Alpha")->SetStars(2);
    progress.DetermineUnlockedMissions();
    // Winning Alpha opens what it lists in the listed order, Charlie before Bravo, not by mission
    // number; Nowhere adds nothing.
    EXPECT_EQ(UnlockedNames(progress), (std::vector<std::string>{"Alpha", "Charlie", "Bravo"}));

    // A mission that was already opened keeps its first place.
    progress.GetMissionProgress("Bravo")->SetStars(1);
    // Bravo is now won but lists nothing, and recomputing leaves the existing order as it was.
    progress.DetermineUnlockedMissions();
    EXPECT_EQ(UnlockedNames(progress), (std::vector<std::string>{"Alpha", "Charlie", "Bravo"}));
}

TEST_F(CampaignTest, OnlyWonMissionsOpenOthers)
{
    // A chain: Alpha opens Bravo, and Bravo's unlocks line names Charlie.
    WriteMissions({{"a.mis", "Alpha", 1, true, "Bravo"}, {"b.mis", "Bravo", 2, false, "Charlie"},
                   {"c.mis", "Charlie", 3, false, ""}});
    CampaignProgress progress("Alice", "x.sav");
    progress.GetMissionProgress("Alpha")->SetStars(1);
    progress.DetermineUnlockedMissions();
    // Bravo is open but has no stars, so its unlocks line is not followed and Charlie stays shut.
    EXPECT_EQ(UnlockedNames(progress), (std::vector<std::string>{"Alpha", "Bravo"}));
}

TEST_F(CampaignTest, UnlockAllOpensEveryMissionWithOneStar)
{
    std::vector<Mission> missions;
    for (int i = 0; i < 12; ++i)
        missions.push_back({"m" + std::to_string(i) + ".mis", "Mission " + std::to_string(i), i, i == 0, ""});
    WriteMissions(missions);
    CampaignProgress progress("Alice", "x.sav");
    progress.GetMissionProgress("Mission 4")->SetStars(3);

    progress.UnlockAll();
    EXPECT_EQ(progress.GetUnlockedMissionCount(), 12);
    // UnlockAll sets every mission to exactly one star, lowering Mission 4 from 3, so the total is
    // 12 whatever the stars were before.
    EXPECT_EQ(progress.GetMissionProgress("Mission 4")->GetStars(), 1);
    EXPECT_EQ(progress.GetTotalStars(), 12);
    // The rank is not recomputed by unlocking.
    EXPECT_EQ(progress.GetCampaignRank(), 0);
}

TEST_F(CampaignTest, UnknownMissionNameGetsARecordThatCounts)
{
    WriteMissions({{"a.mis", "Alpha", 1, true, ""}});
    CampaignProgress progress("Alice", "x.sav");
    // A name with no mission file gets a new zero-star record rather than null.
    MissionProgress* record = progress.GetMissionProgress("Retired");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetStars(), 0);
    record->SetStars(4);
    // The same pointer comes back on the next lookup, and its stars count in the total.
    EXPECT_EQ(progress.GetMissionProgress("Retired"), record);
    EXPECT_EQ(progress.GetTotalStars(), 4);
}

TEST_F(CampaignTest, RankTable)
{
    struct Row
    {
        int stars;
        const char* title;
        const char* card;
        int slots;
    };
    // Stars needed rise by 5 up to index 10 (50) and by 10 after, up to 140 at the last index; an
    // empty card means no reward card, and slots is how many deck slots that rank adds.
    const Row table[CampaignProgress::CAMPAIGN_RANK_COUNT] = {
        {0, "Rank 1", "", 0},
        {5, "Rank 2", "Medic", 0},
        {10, "Rank 3", "Mud", 1},
        {15, "Rank 4", "Mechanic", 0},
        {20, "Rank 5", "Lift Fog", 0},
        {25, "Rank 6", "Funds ($5,000)", 0},
        {30, "Rank 7", "Blitz", 1},
        {35, "Rank 8", "+Cufflinks", 0},
        {40, "Rank 9", "Reload", 0},
        {45, "Rank 10", "Reinforcements", 0},
        {50, "Rank 11", "Funds ($5,000)", 1},
        {60, "Rank 12", "Double Damage", 0},
        {70, "Rank 13", "Fortify", 0},
        {80, "Rank 14", "Funds ($10,000)", 0},
        {90, "Rank 15", "Mechanic", 1},
        {100, "Rank 16", "+Dapper Pose", 1},
        {110, "Rank 17", "+Gilt Cane", 1},
        {120, "Rank 18", "+Monocle", 1},
        {130, "Rank 19", "+Mustache Wax", 0},
        {140, "Corvellan", "", 0},
    };
    // No missions are written; the rank table is queried by index alone.
    CampaignProgress progress("Alice", "x.sav");
    for (int rank = 0; rank < CampaignProgress::CAMPAIGN_RANK_COUNT; ++rank)
    {
        // Each failure is tagged with the rank index it happened at.
        EXPECT_EQ(progress.GetTotalStarsRequiredForRank(rank), table[rank].stars) << rank;
        EXPECT_STREQ(progress.GetCampaignRankString(rank), table[rank].title) << rank;
        EXPECT_STREQ(progress.GetCampaignRankRewardCard(rank), table[rank].card) << rank;
        EXPECT_EQ(progress.GetCampaignRankRewardSlot(rank), table[rank].slots) << rank;
        // Every reward is a card that can be made.
        if (table[rank].card[0] != '\0')
        {
            // The made card is wrapped so the test deletes it after the check.
            EXPECT_NE(std::unique_ptr<Card>(CardFactory::GetSingleton()->CreateCard(table[rank].card)), nullptr);
        }
    }
}

TEST_F(CampaignTest, PromotionWalksEveryRankPassed)
{
    WriteMissions({{"a.mis", "Alpha", 1, true, ""}});
    CampaignProgress progress("Alice", "x.sav");

    // 12 stars pass the thresholds 5 and 10, so one call moves the rank from 0 to 2.
    progress.GetMissionProgress("Alpha")->SetStars(12);
    EXPECT_TRUE(progress.DetermineRank());
    EXPECT_EQ(progress.GetCampaignRank(), 2);
    // Both rewards arrive in rank order, Medic then Mud, and neither is put in the deck.
    EXPECT_EQ(CardNames(progress), (std::vector<std::string>{"Medic", "Mud"}));
    EXPECT_FALSE(progress.IsCardInDeck(0));
    EXPECT_FALSE(progress.IsCardInDeck(1));
    // Rank 2's slot raises the deck from the starting 1 to 2.
    EXPECT_EQ(progress.GetMaxDeckSize(), 2);

    // A second call with no new stars returns false and awards nothing twice.
    EXPECT_FALSE(progress.DetermineRank());
    EXPECT_EQ(progress.GetCampaignRank(), 2);
    EXPECT_EQ(progress.GetCardCount(), 2);
    EXPECT_EQ(progress.GetMaxDeckSize(), 2);

    // A jump from rank 2 to rank 11 awards ranks 3 to 11, each in turn.
    progress.GetMissionProgress("Alpha")->SetStars(55);
    // 55 stars reach index 10 (50 needed, 60 for the next); eight more cards follow, one per rank
    // passed.
    EXPECT_TRUE(progress.DetermineRank());
    EXPECT_EQ(progress.GetCampaignRank(), 10);
    EXPECT_EQ(CardNames(progress),
              (std::vector<std::string>{"Medic", "Mud", "Mechanic", "Lift Fog", "Funds ($5,000)", "Blitz",
                                        "+Cufflinks", "Reload", "Reinforcements", "Funds ($5,000)"}));
    // Slots from indexes 6 and 10 bring the deck from 2 to 4.
    EXPECT_EQ(progress.GetMaxDeckSize(), 4);

    // Losing stars never lowers the rank.
    progress.GetMissionProgress("Alpha")->SetStars(0);
    // No rank is gained, so the call returns false even though the stars fell to 0.
    EXPECT_FALSE(progress.DetermineRank());
    EXPECT_EQ(progress.GetCampaignRank(), 10);
}

TEST_F(CampaignTest, AllStarsReachTheLastRank)
{
    CampaignProgress progress("Alice", "x.sav");
    // One record named Everything holds all 140 stars; it needs no mission file to count.
    progress.GetMissionProgress("Everything")->SetStars(140);
    EXPECT_TRUE(progress.DetermineRank());
    EXPECT_EQ(progress.GetCampaignRank(), 19);
    EXPECT_STREQ(progress.GetCampaignRankString(19), "Corvellan");
    // Every rank above 0 except the last awards a card, giving 18, the last being Mustache Wax.
    EXPECT_EQ(progress.GetCardCount(), 18);
    EXPECT_EQ(progress.GetCard(17)->GetName(), "+Mustache Wax");
    // Seven ranks add a slot, plus the starting one, making 8.
    EXPECT_EQ(progress.GetMaxDeckSize(), 8);
}

TEST_F(CampaignTest, DeckSelectionRespectsTheSlots)
{
    CampaignProgress progress("Alice", "x.sav");
    // 10 stars give rank 2, with Medic, Mud and two slots.
    progress.GetMissionProgress("Alpha")->SetStars(10);
    progress.DetermineRank();
    ASSERT_EQ(progress.GetMaxDeckSize(), 2);
    // One Rust is added as card 2, so there are more cards than slots.
    AddCards(progress, 1);
    ASSERT_EQ(progress.GetCardCount(), 3);

    progress.SetCardInDeck(0, true);
    progress.SetCardInDeck(1, true);
    EXPECT_EQ(progress.GetCurrentDeckSize(), 2);
    // With both slots taken, selecting a third card is ignored rather than replacing one.
    progress.SetCardInDeck(2, true);
    EXPECT_FALSE(progress.IsCardInDeck(2));
    EXPECT_EQ(progress.GetCurrentDeckSize(), 2);

    // Freeing slot 0 lets card 2 take it.
    progress.SetCardInDeck(0, false);
    progress.SetCardInDeck(2, true);
    EXPECT_FALSE(progress.IsCardInDeck(0));
    EXPECT_TRUE(progress.IsCardInDeck(1));
    EXPECT_TRUE(progress.IsCardInDeck(2));
    EXPECT_EQ(progress.GetCurrentDeckSize(), 2);
}
