#include "game/path.h"

#include "game/map.h"
#include "utils/assert.h"

// The step array is left unset until steps are added: path finders copy
// paths by the thousand, and only the steps in use are ever read or copied.
Path::Path() : mStarted(false), mStartX(0), mStartZ(0), mMoveInfoCount(0)
{
}

Path::Path(int startX, int startZ) : mStarted(true), mStartX(startX), mStartZ(startZ), mMoveInfoCount(0)
{
}

Path::Path(const Path& other)
{
    CopyFrom(other);
}

Path& Path::operator=(const Path& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void Path::CopyFrom(const Path& other)
{
    mStarted = other.mStarted;
    mStartX = other.mStartX;
    mStartZ = other.mStartZ;
    mMoveInfoCount = other.mMoveInfoCount;
    for (int i = 0; i < mMoveInfoCount; ++i)
        mMoveInfo[i] = other.mMoveInfo[i];
}

void Path::Start(int startX, int startZ)
{
    ASSERT(!mStarted);
    mStarted = true;
    mStartX = startX;
    mStartZ = startZ;
    mMoveInfoCount = 0;
}

void Path::Extend(Direction direction)
{
    ASSERT(mStarted);
    ASSERT(mMoveInfoCount < MAX_PATH_LENGTH);
    MoveInfo& move = mMoveInfo[mMoveInfoCount];
    move.mDirection = direction;
    Map::GetNextTile(GetEndX(), GetEndZ(), direction, move.mX, move.mZ);
    ++mMoveInfoCount;
}

int Path::GetX(int index) const
{
    ASSERT(index >= 0 && index < GetPathLength());
    return index == 0 ? mStartX : mMoveInfo[index - 1].mX;
}

int Path::GetZ(int index) const
{
    ASSERT(index >= 0 && index < GetPathLength());
    return index == 0 ? mStartZ : mMoveInfo[index - 1].mZ;
}

Direction Path::GetDirection(int index) const
{
    ASSERT(index > 0);
    ASSERT(index < GetPathLength());
    return mMoveInfo[index - 1].mDirection;
}
