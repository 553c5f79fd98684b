#pragma once

#include "game/game_types.h"

// A walk over the hex grid: a start tile and the steps taken from it, each a
// direction and the tile it reaches. The tiles are worked out when a step is
// added, so a path stays valid however the units on the map move. It owns
// nothing and is copied as a value (it travels inside game events). Rows are
// called z here, as the path finders call them.
class Path
{
public:
    static constexpr int MAX_PATH_LENGTH = 256;

    Path();
    Path(int startX, int startZ);
    Path(const Path& other);
    Path& operator=(const Path& other);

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

    void CopyFrom(const Path& other);

    bool mStarted;
    int mStartX;
    int mStartZ;
    MoveInfo mMoveInfo[MAX_PATH_LENGTH];
    int mMoveInfoCount;
};
