// The statistics of a match are read from save games and the network start
// as plain ints. A damaged start with the fewest elapsed turns an int holds
// overflowed when a capital fell (the turn is taken back from the count);
// the largest counts overflowed as turns passed and units were destroyed.
// Every change now stops at the ends of the range.
#include "data_stream/memory_data_stream.h"
#include "game/game_stats.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
    GameStats Loaded(int elapsedTurns, int damage, int kills)
    {
        MemoryDataStream stream;
        int words[] = {elapsedTurns, damage, kills, damage, kills};
        for (int& word : words)
            stream.Write(&word);
        MemoryDataStream reading(stream.GetBytes());
        GameStats stats;
        EXPECT_TRUE(stats.Read(reading));
        return stats;
    }
}

TEST(GameStatsExtremesTest, ElapsedTurnsStopAtTheEndsOfTheRange)
{
    const struct
    {
        int loaded;
        int afterIncrement;
        int afterDecrement;
    } cases[] = {
        {INT_MIN, INT_MIN + 1, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX - 1},
        {0, 1, -1},
        {-1, 0, -2},
    };
    for (const auto& c : cases)
    {
        GameStats incremented = Loaded(c.loaded, 0, 0);
        incremented.IncrementElapsedTurns();
        EXPECT_EQ(incremented.GetElapsedTurns(), c.afterIncrement) << c.loaded;
        GameStats decremented = Loaded(c.loaded, 0, 0);
        decremented.DecrementElapsedTurns();
        EXPECT_EQ(decremented.GetElapsedTurns(), c.afterDecrement) << c.loaded;
    }
}

TEST(GameStatsExtremesTest, DamageAndKillsStopAtTheLargestInt)
{
    GameStats stats = Loaded(3, INT_MAX - 100, INT_MAX);
    stats.AddDamageDoneBy(TEAM_ALLIES, 7000);
    stats.AddKillDoneBy(TEAM_ALLIES);
    EXPECT_EQ(stats.GetDamageDoneBy(TEAM_ALLIES), INT_MAX);
    EXPECT_EQ(stats.GetKillsDoneBy(TEAM_ALLIES), INT_MAX);

    // Below the top the sums are exact, and a damaged negative count
    // climbs back as usual.
    GameStats low = Loaded(3, INT_MIN, -5);
    low.AddDamageDoneBy(TEAM_AXIS, 7000);
    low.AddKillDoneBy(TEAM_AXIS);
    EXPECT_EQ(low.GetDamageDoneBy(TEAM_AXIS), INT_MIN + 7000);
    EXPECT_EQ(low.GetKillsDoneBy(TEAM_AXIS), -4);
}
