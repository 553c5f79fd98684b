#pragma once

#include "game/path.h"
#include "utils/vector3.h"

// Where a unit's picture stands or walks. The match moves a unit from tile to
// tile at once; its picture walks the path afterwards, tile centre to tile
// centre, at the speed of the player's game-speed setting.
class UnitWalk
{
public:
    static const int MIN_MOVE_SPEED = 250;
    static const int MAX_MOVE_SPEED = 750;

    // Standing on the centre of the tile; the tile counts bound the tiles
    // that a walk may report as passed over.
    UnitWalk(int tileX, int tileY, int tileCountX, int tileCountY);

    // Pixels per second at a game speed of 0..100.
    static float GetSpeed(int gameSpeed);

    // Starts on the path's first tile; the next Update heads for the second.
    void FollowPath(const Path& path);
    bool IsFollowingPath() const { return mFollowing; }

    // Puts the picture on the tile at once; the destination stays.
    void TeleportToTile(int tileX, int tileY);
    void MoveToTile(int tileX, int tileY);

    void Update(float dt, float speed);

    const Vector3& GetWorldPos() const { return mPosition; }
    void GetTile(int& tileX, int& tileY) const;

private:
    static Vector3 GetCenter(int tileX, int tileY);

    int mTileCountX;
    int mTileCountY;
    int mTileX;
    int mTileY;
    Vector3 mPosition;
    Vector3 mDestination;
    Path mPath;
    bool mFollowing;
    int mPathIndex;
};
