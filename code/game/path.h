#pragma once

#include "game/game_types.h"

// A walk over the hex grid: a start tile and the steps taken from it, each a
// direction and the tile it reaches. The tiles are worked out when a step is
// added, so a path stays valid however the units on the map move. It owns
// nothing and is copied byte for byte, since it travels inside game events
// through the event queue. Rows are called z here, as the path finders call
// them.
class Path
{
public:
    static constexpr int MAX_PATH_LENGTH = 256;

    Path();
    Path(int startX, int startZ);

    void Start(int startX, int startZ);
    void Extend(Direction direction);

    int GetStartX() const { return mStartX; }
    int GetStartZ() const { return mStartZ; }

    // Counts tiles, the start included: one more than the steps.
    int GetPathLength() const { return mMoveInfoCount + 1; }

    int GetX(int index) const;
    int GetZ(int index) const;
    int GetEndX() const { return GetX(GetPathLength() - 1); }
    int GetEndZ() const { return GetZ(GetPathLength() - 1); }

    // The direction of the step that reached tile `index` (1 or more).
    Direction GetDirection(int index) const;

private:
    struct MoveInfo
    {
        Direction mDirection;
        int mX;
        int mZ;
    };

    bool mStarted;
    int mStartX;
    int mStartZ;
    MoveInfo mMoveInfo[MAX_PATH_LENGTH];
    int mMoveInfoCount;
};
