/*
 * Moves a unit's picture in world pixels from tile centre to tile centre along a path, keeping
 * track of the tile it is over. FollowPath snaps the picture to the path's start and starts the
 * walk. Each Update then steps toward the destination; on arrival, MoveToTile aims at the next
 * path tile until the path runs out. TeleportToTile and MoveToTile change the position or the
 * target without touching the path.
 */
#include "game_view/unit_walk.h"

#include "game_view/hex_layout.h"

UnitWalk::UnitWalk(int tileX, int tileY, int tileCountX, int tileCountY)
    : mTileCountX(tileCountX), mTileCountY(tileCountY), mTileX(tileX), mTileY(tileY),
      mPosition(GetCenter(tileX, tileY)), mDestination(mPosition), mFollowing(false), mPathIndex(0)
{
}

float UnitWalk::GetSpeed(int gameSpeed)
{
    // A linear blend: speed 0 gives 250, 50 gives 500 and 100 gives 750 pixels per second.
    return MIN_MOVE_SPEED + (MAX_MOVE_SPEED - MIN_MOVE_SPEED) * gameSpeed / 100.0f;
}

void UnitWalk::FollowPath(const Path& path)
{
    mPath = path;
    mFollowing = true;
    mPathIndex = 0;
    mTileX = path.GetStartX();
    mTileY = path.GetStartZ();
    mPosition = GetCenter(mTileX, mTileY);
    // The destination equals the position, so the first Update arrives at once and heads for the
    // path's second tile.
    mDestination = mPosition;
}

void UnitWalk::TeleportToTile(int tileX, int tileY)
{
    mTileX = tileX;
    mTileY = tileY;
    mPosition = GetCenter(tileX, tileY);
}

void UnitWalk::MoveToTile(int tileX, int tileY)
{
    mDestination = GetCenter(tileX, tileY);
}

void UnitWalk::Update(float dt, float speed)
{
    // Without a path nothing moves, not even toward a destination set by MoveToTile.
    if (!mFollowing)
        return;

    const float step = speed * dt;
    const Vector3 toDestination = mDestination - mPosition;
    // The picture arrives when the remaining distance fits in this frame's step, so it never
    // overshoots the tile centre.
    const bool arrived = toDestination.GetLength() <= step;
    if (arrived)
        mPosition = mDestination;
    else
        mPosition = mPosition + toDestination.GetNormalized() * step;

    // While walking the picture belongs to the tile it is passing over, so
    // it is drawn in that tile's turn and overlaps its neighbours rightly.
    int tileX = 0;
    int tileY = 0;
    HexLayout::PickWorld(static_cast<int>(mPosition.GetX()), static_cast<int>(mPosition.GetY()), tileX, tileY);
    // A point that picks a tile off the map keeps the previous tile.
    if (HexLayout::IsOnMap(tileX, tileY, mTileCountX, mTileCountY))
    {
        mTileX = tileX;
        mTileY = tileY;
    }

    if (!arrived)
        return;
    ++mPathIndex;
    if (mPathIndex < mPath.GetPathLength())
        MoveToTile(mPath.GetX(mPathIndex), mPath.GetZ(mPathIndex));
    else
        mFollowing = false;
}

void UnitWalk::GetTile(int& tileX, int& tileY) const
{
    tileX = mTileX;
    tileY = mTileY;
}

Vector3 UnitWalk::GetCenter(int tileX, int tileY)
{
    int x = 0;
    int y = 0;
    HexLayout::GetTileCenter(tileX, tileY, x, y);
    return Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}
