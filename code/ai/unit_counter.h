#pragma once

#include "game/game_types.h"

class Game;

// How many units one team has of each type, as the match stands when the
// counter is made; later changes to the match do not reach it. Units riding
// in a transport are not counted, the transport is.
class UnitCounter
{
public:
    UnitCounter(const Game& game, Team team);

    // The type must be one of the unit types.
    int GetCount(UnitType unitType) const;
    int GetTotal() const { return mTotal; }

private:
    int mCounts[UNIT_TYPE_COUNT];
    int mTotal;
};
