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

    // The counts come from save games and the other computer, so any int
    // may be loaded: every change stops at the ends of the int's range
    // instead of overflowing.
    int GetElapsedTurns() const { return mElapsedTurns; }
    void IncrementElapsedTurns();
    void DecrementElapsedTurns();

    int GetDamageDoneBy(Team team) const;
    void AddDamageDoneBy(Team team, int damage);
    int GetKillsDoneBy(Team team) const;
    void AddKillDoneBy(Team team);

    // Both give whether the stream is still good afterwards; Read also fails
    // on a record that ends early.
    bool Read(DataStream& stream);
    bool Write(DataStream& stream) const;

    void ReadOrWrite(DataStream& stream, DataStream::Op op);

private:
    int mElapsedTurns;
    int mDamageDoneBy[TEAM_COUNT];
    int mKillsDoneBy[TEAM_COUNT];
};
