#pragma once

#include "utils/vector3.h"

// Decides which part of the battle map is on screen. Its position is the
// world point (map pixels) shown at the centre of the screen. It glides to
// targets that the states and the match ask for, jumps to far ones, leaves
// the view alone for targets already well inside it, scrolls by hand, and
// keeps the view inside limits that the battle screen sets from the map size.
class Camera
{
public:
    static const int AUTO_SCROLL_SPEED = 1200;
    static const int MIN_MANUAL_SCROLL_SPEED = 500;
    static const int MAX_MANUAL_SCROLL_SPEED = 1200;

    // The screen size decides how much of the world the limits must keep in
    // view; the battle screen passes the display's.
    Camera(int screenSizeX, int screenSizeY);

    void Update(float dt);

    // The world point at screen pixel (sx, sy) is (sx + offset x, sy + offset y).
    int GetScrollOffsetX() const;
    int GetScrollOffsetY() const;

    // Manual scrolling cancels a glide; the limits apply at the next Update.
    void ScrollLeft(float dt);
    void ScrollRight(float dt);
    void ScrollForward(float dt);
    void ScrollBackward(float dt);

    void SetTarget(float x, float y, float z, bool immediate);
    bool IsAtDest() const { return mAtDest; }

    void SetConstraints(int minX, int minY, int maxX, int maxY);
    void GetConstraints(int& minX, int& minY, int& maxX, int& maxY) const;

    float GetManualScrollSpeed() const;
    void ClampTargetDest();

    const Vector3& GetPosition() const { return mPosition; }
    const Vector3& GetDestination() const { return mDestination; }

private:
    // Limits one point; true for each coordinate that changed.
    void Clamp(Vector3& point, bool& changedX, bool& changedY) const;
    void ScrollBy(float dx, float dy);

    int mScreenSizeX;
    int mScreenSizeY;
    Vector3 mPosition;
    Vector3 mDestination;
    bool mAtDest;
    int mMinX;
    int mMinY;
    int mMaxX;
    int mMaxY;
};
