// The statistics of a match are read from save games and the network start
// as plain ints. A damaged start with the fewest elapsed turns an int holds
// overflowed when a capital fell (the turn is taken back from the count);
// the largest counts overflowed as turns passed and units were destroyed.
// Counts beyond their ranges are now refused, and every change stops at the
// ends of the ranges, so that the statistics a match plays to load again.
#include "data_stream/memory_data_stream.h"
#include "game/game_stats.h"
#include "game/match_bounds.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
    MemoryDataStream Record(int elapsedTurns, int damage, int kills)
    {
        MemoryDataStream stream;
        int words[] = {elapsedTurns, damage, kills, damage, kills};
        for (int& word : words)
            stream.Write(&word);
        return MemoryDataStream(stream.GetBytes());
    }

    GameStats Loaded(int elapsedTurns, int damage, int kills)
    {
        MemoryDataStream reading = Record(elapsedTurns, damage, kills);
        GameStats stats;
        EXPECT_TRUE(stats.Read(reading));
        return stats;
    }
}

TEST(GameStatsExtremesTest, CountsBeyondTheirRangesAreRefused)
{
    const struct
    {
        int elapsedTurns;
        int damage;
        int kills;
    } cases[] = {
        {INT_MIN, 0, 0},
        {-1, 0, 0},
        {MatchBounds::MAX_TURN + 1, 0, 0},
        {INT_MAX, 0, 0},
        {0, INT_MIN, 0},
        {0, -1, 0},
        {0, MatchBounds::MAX_DAMAGE_DONE + 1, 0},
        {0, 0, -1},
        {0, 0, MatchBounds::MAX_KILLS + 1},
        {0, 0, INT_MAX},
    };
    for (const auto& c : cases)
    {
        MemoryDataStream reading = Record(c.elapsedTurns, c.damage, c.kills);
        GameStats stats;
        EXPECT_FALSE(stats.Read(reading)) << c.elapsedTurns << " " << c.damage << " " << c.kills;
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
        {MatchBounds::MAX_TURN, MatchBounds::MAX_TURN, MatchBounds::MAX_TURN - 1},
        {0, 1, -1},
        {1, 2, 0},
    };
    for (const auto& c : cases)
    {
        GameStats incremented = Loaded(c.loaded, 0, 0);
        incremented.IncrementElapsedTurns();
        EXPECT_EQ(incremented.GetElapsedTurns(), c.afterIncrement) << c.loaded;
        GameStats decremented = Loaded(c.loaded, 0, 0);
        decremented.DecrementElapsedTurns();
        EXPECT_EQ(decremented.GetElapsedTurns(), c.afterDecrement) << c.loaded;
        // Only the fall of a capital takes a turn back, and the mission ends
        // with it: the count goes no lower than -1.
        decremented.DecrementElapsedTurns();
        decremented.DecrementElapsedTurns();
        EXPECT_GE(decremented.GetElapsedTurns(), -1) << c.loaded;
    }
}

TEST(GameStatsExtremesTest, DamageAndKillsStopAtTheirBounds)
{
    GameStats stats = Loaded(3, MatchBounds::MAX_DAMAGE_DONE - 100, MatchBounds::MAX_KILLS);
    stats.AddDamageDoneBy(TEAM_ALLIES, 7000);
    stats.AddKillDoneBy(TEAM_ALLIES);
    EXPECT_EQ(stats.GetDamageDoneBy(TEAM_ALLIES), MatchBounds::MAX_DAMAGE_DONE);
    EXPECT_EQ(stats.GetKillsDoneBy(TEAM_ALLIES), MatchBounds::MAX_KILLS);

    // Below the top the sums are exact.
    GameStats low = Loaded(3, 0, 5);
    low.AddDamageDoneBy(TEAM_AXIS, 7000);
    low.AddKillDoneBy(TEAM_AXIS);
    EXPECT_EQ(low.GetDamageDoneBy(TEAM_AXIS), 7000);
    EXPECT_EQ(low.GetKillsDoneBy(TEAM_AXIS), 6);
}
