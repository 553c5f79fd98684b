#pragma once

#include "data_stream/data_stream.h"
#include "game/game_types.h"

// What the stars of a won mission are computed from: how many full turns
// were played, and per team how many enemy units it destroyed and what they
// were worth.
class GameStats
{
public:
    GameStats();

    // Every count stops at the end of its range (MatchBounds), the range
    // that Read takes from save games and the other computer; the elapsed
    // turns drop to -1 only as a capital falls in the first turn.
    int GetElapsedTurns() const { return mElapsedTurns; }
    void IncrementElapsedTurns();
    void DecrementElapsedTurns();

    int GetDamageDoneBy(Team team) const;
    void AddDamageDoneBy(Team team, int damage);
    int GetKillsDoneBy(Team team) const;
    void AddKillDoneBy(Team team);

    // Both give whether the stream is still good afterwards; Read also fails
    // on a record that ends early or holds a count out of its range.
    bool Read(DataStream& stream);
    bool Write(DataStream& stream) const;

    void ReadOrWrite(DataStream& stream, DataStream::Op op);

private:
    int mElapsedTurns;
    int mDamageDoneBy[TEAM_COUNT];
    int mKillsDoneBy[TEAM_COUNT];
};
