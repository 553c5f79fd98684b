#include "game/game_stats.h"

#include "utils/assert.h"

#include <climits>
#include <cstdint>

namespace
{
    int SaturatingAdd(int value, int64_t amount)
    {
        const int64_t sum = static_cast<int64_t>(value) + amount;
        if (sum > INT_MAX)
            return INT_MAX;
        if (sum < INT_MIN)
            return INT_MIN;
        return static_cast<int>(sum);
    }
}

GameStats::GameStats() : mElapsedTurns(0), mDamageDoneBy{0, 0}, mKillsDoneBy{0, 0}
{
}

void GameStats::IncrementElapsedTurns()
{
    mElapsedTurns = SaturatingAdd(mElapsedTurns, 1);
}

void GameStats::DecrementElapsedTurns()
{
    mElapsedTurns = SaturatingAdd(mElapsedTurns, -1);
}

int GameStats::GetDamageDoneBy(Team team) const
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    return mDamageDoneBy[team];
}

void GameStats::AddDamageDoneBy(Team team, int damage)
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    mDamageDoneBy[team] = SaturatingAdd(mDamageDoneBy[team], damage);
}

int GameStats::GetKillsDoneBy(Team team) const
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    return mKillsDoneBy[team];
}

void GameStats::AddKillDoneBy(Team team)
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    mKillsDoneBy[team] = SaturatingAdd(mKillsDoneBy[team], 1);
}

bool GameStats::Read(DataStream& stream)
{
    ReadOrWrite(stream, DataStream::READ);
    return stream.IsGood() && !stream.HadShortRead();
}

bool GameStats::Write(DataStream& stream) const
{
    // One body serves both directions; writing leaves the values as they are.
    const_cast<GameStats*>(this)->ReadOrWrite(stream, DataStream::WRITE);
    return stream.IsGood();
}

void GameStats::ReadOrWrite(DataStream& stream, DataStream::Op op)
{
    stream.ReadOrWrite(op, &mElapsedTurns);
    for (int team = 0; team < TEAM_COUNT; ++team)
    {
        stream.ReadOrWrite(op, &mDamageDoneBy[team]);
        stream.ReadOrWrite(op, &mKillsDoneBy[team]);
    }
}
