#include "game_view/camera.h"

#include "utils/math.h"

namespace
{
    // Within this distance of the destination a glide slows down linearly.
    const float SLOW_DOWN_DISTANCE = 100.0f;
    // A glide never moves less than this per frame, so it always ends.
    const float MIN_GLIDE_STEP = 1.0f;
    // Targets at least this far inside every screen edge need no move.
    const int IN_VIEW_MARGIN = 150;
    // Closer targets are glided to, farther ones jumped to.
    const float MAX_GLIDE_DISTANCE = 600.0f;
}

Camera::Camera(int screenSizeX, int screenSizeY)
    : mScreenSizeX(screenSizeX), mScreenSizeY(screenSizeY), mAtDest(true), mMinX(0), mMinY(0), mMaxX(4096),
      mMaxY(4096)
{
}

void Camera::Update(float dt)
{
    const Vector3 toDestination = mDestination - mPosition;
    const float distance = toDestination.GetLength();
    float step = AUTO_SCROLL_SPEED * dt;
    if (distance <= SLOW_DOWN_DISTANCE)
        step = Max(MIN_GLIDE_STEP, step * Clamped(0.0f, distance / SLOW_DOWN_DISTANCE, 1.0f));

    if (distance <= step || step < MIN_GLIDE_STEP)
    {
        mPosition = mDestination;
        mAtDest = true;
    }
    else
    {
        mPosition = mPosition + toDestination.GetNormalized() * step;
        mAtDest = false;
    }

    // A destination beyond the limits is pulled in, so the glide ends at the
    // limit instead of pushing against it for ever.
    bool changedX = false;
    bool changedY = false;
    Clamp(mPosition, changedX, changedY);
    if (changedX)
        mDestination.SetX(mPosition.GetX());
    if (changedY)
        mDestination.SetY(mPosition.GetY());
}

int Camera::GetScrollOffsetX() const
{
    return static_cast<int>(mPosition.GetX()) - mScreenSizeX / 2;
}

int Camera::GetScrollOffsetY() const
{
    return static_cast<int>(mPosition.GetY()) - mScreenSizeY / 2;
}

void Camera::ScrollBy(float dx, float dy)
{
    mPosition.Set(mPosition.GetX() + dx, mPosition.GetY() + dy, mPosition.GetZ());
    mDestination = mPosition;
}

void Camera::ScrollLeft(float dt)
{
    ScrollBy(-GetManualScrollSpeed() * dt, 0.0f);
}

void Camera::ScrollRight(float dt)
{
    ScrollBy(GetManualScrollSpeed() * dt, 0.0f);
}

void Camera::ScrollForward(float dt)
{
    ScrollBy(0.0f, -GetManualScrollSpeed() * dt);
}

void Camera::ScrollBackward(float dt)
{
    ScrollBy(0.0f, GetManualScrollSpeed() * dt);
}

void Camera::SetTarget(float x, float y, float z, bool immediate)
{
    const int reachX = (mScreenSizeX - 2 * IN_VIEW_MARGIN) / 2;
    const int reachY = (mScreenSizeY - 2 * IN_VIEW_MARGIN) / 2;
    const bool inView = Abs(static_cast<int>(x) - static_cast<int>(mPosition.GetX())) <= reachX &&
                        Abs(static_cast<int>(y) - static_cast<int>(mPosition.GetY())) <= reachY;
    const float dx = x - mPosition.GetX();
    const float dy = y - mPosition.GetY();
    const float distance = Sqrt(dx * dx + dy * dy);

    if (!immediate && inView)
    {
        // Stops a glide where it is.
        mDestination = mPosition;
        mAtDest = true;
        return;
    }

    mDestination.Set(x, y, z);
    ClampTargetDest();
    if (!immediate && distance < MAX_GLIDE_DISTANCE)
    {
        mAtDest = false;
        return;
    }
    mPosition = mDestination;
    mAtDest = true;
}

void Camera::SetConstraints(int minX, int minY, int maxX, int maxY)
{
    mMinX = minX;
    mMinY = minY;
    mMaxX = maxX;
    mMaxY = maxY;
}

void Camera::GetConstraints(int& minX, int& minY, int& maxX, int& maxY) const
{
    minX = mMinX;
    minY = mMinY;
    maxX = mMaxX;
    maxY = mMaxY;
}

float Camera::GetManualScrollSpeed() const
{
    return (MIN_MANUAL_SCROLL_SPEED + MAX_MANUAL_SCROLL_SPEED) / 2.0f;
}

void Camera::ClampTargetDest()
{
    bool changedX = false;
    bool changedY = false;
    Clamp(mDestination, changedX, changedY);
}

void Camera::Clamp(Vector3& point, bool& changedX, bool& changedY) const
{
    // Tested in this order, so on a world narrower than the screen the
    // upper limit wins.
    const float lowX = static_cast<float>(mScreenSizeX / 2 + mMinX);
    const float lowY = static_cast<float>(mScreenSizeY / 2 + mMinY);
    const float highX = static_cast<float>(mMaxX - mScreenSizeX / 2);
    const float highY = static_cast<float>(mMaxY - mScreenSizeY / 2);
    if (point.GetX() < lowX)
    {
        point.SetX(lowX);
        changedX = true;
    }
    if (point.GetY() < lowY)
    {
        point.SetY(lowY);
        changedY = true;
    }
    if (point.GetX() > highX)
    {
        point.SetX(highX);
        changedX = true;
    }
    if (point.GetY() > highY)
    {
        point.SetY(highY);
        changedY = true;
    }
}
