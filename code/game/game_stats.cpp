/*
 * Counts the elapsed turns and, for each team, the damage done and the kills made. Every change is
 * clamped through MatchBounds::AddWithin, so a counter stops at the end of its range instead of
 * overflowing. Read and Write share ReadOrWrite, which gives the record as the turn count followed
 * by each team's damage and kills in turn. Read then checks every value against the ranges it
 * accepts.
 */
#include "game/game_stats.h"

#include "game/match_bounds.h"
#include "utils/assert.h"

namespace
{
    // Only the fall of a capital takes a turn back, and it ends the
    // mission: a match that is still played never counts below 0.
    const int MIN_ELAPSED_TURNS = -1;
}

GameStats::GameStats() : mElapsedTurns(0), mDamageDoneBy{0, 0}, mKillsDoneBy{0, 0}
{
}

void GameStats::IncrementElapsedTurns()
{
    // At MatchBounds::MAX_TURN another increment leaves the count at MAX_TURN.
    mElapsedTurns = MatchBounds::AddWithin(mElapsedTurns, 1, MIN_ELAPSED_TURNS, MatchBounds::MAX_TURN);
}

void GameStats::DecrementElapsedTurns()
{
    // Stops at MIN_ELAPSED_TURNS, so a second decrement from -1 stays at -1.
    mElapsedTurns = MatchBounds::AddWithin(mElapsedTurns, -1, MIN_ELAPSED_TURNS, MatchBounds::MAX_TURN);
}

int GameStats::GetDamageDoneBy(Team team) const
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    return mDamageDoneBy[team];
}

void GameStats::AddDamageDoneBy(Team team, int damage)
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    // The sum stays between 0 and MAX_DAMAGE_DONE, whatever the sign or size of damage.
    mDamageDoneBy[team] = MatchBounds::AddWithin(mDamageDoneBy[team], damage, 0, MatchBounds::MAX_DAMAGE_DONE);
}

int GameStats::GetKillsDoneBy(Team team) const
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    return mKillsDoneBy[team];
}

void GameStats::AddKillDoneBy(Team team)
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    mKillsDoneBy[team] = MatchBounds::AddWithin(mKillsDoneBy[team], 1, 0, MatchBounds::MAX_KILLS);
}

bool GameStats::Read(DataStream& stream)
{
    ReadOrWrite(stream, DataStream::READ);
    // A record cut short is refused before the range checks.
    if (!stream.IsGood() || stream.HadShortRead())
        return false;
    using MatchBounds::IsWithin;
    for (int team = 0; team < TEAM_COUNT; ++team)
    {
        if (!IsWithin(mDamageDoneBy[team], 0, MatchBounds::MAX_DAMAGE_DONE) ||
            !IsWithin(mKillsDoneBy[team], 0, MatchBounds::MAX_KILLS))
            return false;
    }
    // The lower end accepted here is 0, not MIN_ELAPSED_TURNS, so a stored -1 fails the read.
    return IsWithin(mElapsedTurns, 0, MatchBounds::MAX_TURN);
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
