/*
 * A fixed-size, trivially copyable path whose step tiles are computed by Map::GetNextTile as each
 * step is added.
 */
#include "game/path.h"

#include "game/map.h"
#include "utils/assert.h"

#include <type_traits>

// The unused steps are zeroed so that a copied path, and every event holding
// one, never carries indeterminate bytes.
Path::Path() : mStarted(false), mStartX(0), mStartZ(0), mMoveInfo(), mMoveInfoCount(0)
{
}

Path::Path(int startX, int startZ) : mStarted(true), mStartX(startX), mStartZ(startZ), mMoveInfo(), mMoveInfoCount(0)
{
}

// Only a default-built path may be started, and only once; the step count is reset too.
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
    // The new tile is worked out from the current end, so the steps chain on from the start.
    Map::GetNextTile(GetEndX(), GetEndZ(), direction, move.mX, move.mZ);
    ++mMoveInfoCount;
}

int Path::GetX(int index) const
{
    ASSERT(index >= 0 && index < GetPathLength());
    // Tile 0 is the start; tile i is stored with step i-1, so index 3 reads mMoveInfo[2].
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

static_assert(std::is_trivially_copyable<Path>::value, "paths travel through the event queue byte for byte");
