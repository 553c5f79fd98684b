/*
 * Checks the byte records of players, game options and game stats, each a run of four-byte words
 * built with RawPeer::Word. A player is saved and loaded back, loaded from a hand-made record, and
 * refused for each of several damaged records. Swapping turns a local user remote and a remote
 * user local. Options and stats are round-tripped, and a cut stream must make their loads fail.
 */
#include "support/raw_peer.h"

#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/game_options.h"
#include "game/game_stats.h"
#include "game/player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
    // Joins four-byte words into the bytes a stream reads.
    std::string Words(std::initializer_list<unsigned int> words)
    {
        std::string bytes;
        for (unsigned int word : words)
            bytes += RawPeer::Word(word);
        return bytes;
    }
}

TEST(PlayerTest, ARecordHoldsTeamTypeMoneyDeckAndTheLiftedFog)
{
    Player player(TEAM_AXIS, Player::TYPE_REMOTE_USER, new Deck(), nullptr);
    player.SetMoney(1234);
    player.SetDisableFogOfWar(true);
    MemoryDataStream stream;
    EXPECT_TRUE(player.Save(stream));
    // The player record, word by word: team 1 (TEAM_AXIS), type 1 (TYPE_REMOTE_USER), money 1234,
    // a deck of 0 cards, and the lifted fog flag 1.
    EXPECT_EQ(stream.GetBytes(), Words({1, 1, 1234, 0, 1}));

    // Loads back from the same stream it was saved to. The empty deck must come back as a Deck,
    // not null.
    std::unique_ptr<Player> read(Player::Load(stream, nullptr));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetTeam(), TEAM_AXIS);
    EXPECT_EQ(read->GetType(), Player::TYPE_REMOTE_USER);
    EXPECT_EQ(read->GetMoney(), 1234);
    EXPECT_TRUE(read->GetDisableFogOfWar());
    ASSERT_NE(read->GetDeck(), nullptr);
    EXPECT_EQ(read->GetDeck()->GetCardCount(), 0);
}

TEST(PlayerTest, ANewPlayerHasNoMoneyAndSeesThroughNoFog)
{
    const Player player(TEAM_ALLIES, Player::TYPE_LOCAL_USER, new Deck(), nullptr);
    EXPECT_EQ(player.GetMoney(), 0);
    EXPECT_FALSE(player.GetDisableFogOfWar());
    EXPECT_TRUE(player.IsLocalUser());
}

TEST(PlayerTest, AComputerPlayerReadFromARecordIsNotALocalUser)
{
    // Type word 2 is TYPE_CPU, with money 500 and an empty deck.
    MemoryDataStream stream(Words({0, 2, 500, 0, 0}));
    std::unique_ptr<Player> player(Player::Load(stream, nullptr));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetType(), Player::TYPE_CPU);
    EXPECT_FALSE(player->IsLocalUser());
}

struct DamagedPlayerCase
{
    const char* mName;
    std::string mBytes;
};

// Each case is a damaged record that Load must refuse by giving a null player.
class DamagedPlayerTest : public ::testing::TestWithParam<DamagedPlayerCase>
{
};

TEST_P(DamagedPlayerTest, GivesNoPlayer)
{
    MemoryDataStream stream(GetParam().mBytes);
    std::unique_ptr<Player> player(Player::Load(stream, nullptr));
    EXPECT_EQ(player, nullptr);
}

// Team 2 and 0xFFFFFFFF are out of range, and type 3 is unknown. The card case holds a deck of one
// card whose three-byte name is Foo. The cut cases end after the money or after the empty deck,
// and Empty has no bytes at all. mName becomes each case's test name.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedPlayerTest,
    ::testing::Values(DamagedPlayerCase{"TeamNobody", Words({2, 0, 0, 0, 0})},
                      DamagedPlayerCase{"TeamMinus1", Words({0xFFFFFFFF, 0, 0, 0, 0})},
                      DamagedPlayerCase{"UnknownType", Words({0, 3, 0, 0, 0})},
                      DamagedPlayerCase{"DeckOfAnUnknownCard", Words({0, 0, 0, 1, 3}) + "Foo" + Words({0, 0})},
                      DamagedPlayerCase{"CutInTheDeck", Words({0, 0, 100})},
                      DamagedPlayerCase{"CutBeforeTheFogFlag", Words({0, 0, 100, 0})},
                      DamagedPlayerCase{"Empty", ""}),
    [](const ::testing::TestParamInfo<DamagedPlayerCase>& info) { return info.param.mName; });

TEST(PlayerTest, SwappingTurnsTheLocalUserRemoteAndBack)
{
    Player local(TEAM_ALLIES, Player::TYPE_LOCAL_USER, new Deck(), nullptr);
    Player remote(TEAM_AXIS, Player::TYPE_REMOTE_USER, new Deck(), nullptr);
    // Each type turns into the other.
    local.SwapLocalAndRemote();
    remote.SwapLocalAndRemote();
    EXPECT_EQ(local.GetType(), Player::TYPE_REMOTE_USER);
    EXPECT_FALSE(local.IsLocalUser());
    EXPECT_EQ(remote.GetType(), Player::TYPE_LOCAL_USER);
    EXPECT_TRUE(remote.IsLocalUser());
}

TEST(GameOptionsTest, TheRecordIsTheFogSwitchAsOneWord)
{
    GameOptions options;
    EXPECT_FALSE(options.GetFogOfWar());
    options.SetFogOfWar(true);
    MemoryDataStream stream;
    EXPECT_TRUE(options.Save(stream));
    // The record is a single word: 1 for fog on.
    EXPECT_EQ(stream.GetBytes(), Words({1}));

    GameOptions read(stream);
    EXPECT_TRUE(read.GetFogOfWar());

    // Two bytes are less than a word, so Load fails and the option keeps its default of off.
    MemoryDataStream shortStream(std::string("\0\0", 2));
    GameOptions cut;
    EXPECT_FALSE(cut.Load(shortStream));
    EXPECT_FALSE(cut.GetFogOfWar());
}

TEST(GameStatsTest, TheRecordHoldsTurnsThenDamageAndKillsPerTeam)
{
    GameStats stats;
    stats.IncrementElapsedTurns();
    stats.IncrementElapsedTurns();
    stats.IncrementElapsedTurns();
    // Three increments and one decrement leave 2 elapsed turns. Damage adds up: 300 + 50 = 350.
    stats.DecrementElapsedTurns();
    stats.AddDamageDoneBy(TEAM_ALLIES, 300);
    stats.AddDamageDoneBy(TEAM_ALLIES, 50);
    stats.AddKillDoneBy(TEAM_ALLIES);
    stats.AddDamageDoneBy(TEAM_AXIS, 700);
    stats.AddKillDoneBy(TEAM_AXIS);
    stats.AddKillDoneBy(TEAM_AXIS);
    MemoryDataStream stream;
    EXPECT_TRUE(stats.Write(stream));
    // The order is turns, then the allies' damage and kills, then the axis damage and kills.
    EXPECT_EQ(stream.GetBytes(), Words({2, 350, 1, 700, 2}));

    GameStats read;
    EXPECT_TRUE(read.Read(stream));
    EXPECT_EQ(read.GetElapsedTurns(), 2);
    EXPECT_EQ(read.GetDamageDoneBy(TEAM_ALLIES), 350);
    EXPECT_EQ(read.GetKillsDoneBy(TEAM_ALLIES), 1);
    EXPECT_EQ(read.GetDamageDoneBy(TEAM_AXIS), 700);
    EXPECT_EQ(read.GetKillsDoneBy(TEAM_AXIS), 2);

    // Four words stop before the axis kills, so Read fails.
    MemoryDataStream cut(Words({1, 2, 3, 4}));
    GameStats partial;
    EXPECT_FALSE(partial.Read(cut));
}
