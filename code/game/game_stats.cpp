#include "game/game_stats.h"

#include "utils/assert.h"

GameStats::GameStats() : mElapsedTurns(0), mDamageDoneBy{0, 0}, mKillsDoneBy{0, 0}
{
}

int GameStats::GetDamageDoneBy(Team team) const
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    return mDamageDoneBy[team];
}

void GameStats::AddDamageDoneBy(Team team, int damage)
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    mDamageDoneBy[team] += damage;
}

int GameStats::GetKillsDoneBy(Team team) const
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    return mKillsDoneBy[team];
}

void GameStats::AddKillDoneBy(Team team)
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    ++mKillsDoneBy[team];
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
