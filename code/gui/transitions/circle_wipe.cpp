/*
 * Animates a circle's radius at a fixed speed and draws the circle picture stretched over the
 * square around the centre, with black filled outside that square. Opening wipes stop at their end
 * radius. Closing wipes take a screenshot at construction, draw it first each frame and stop at
 * radius 0. A missing circle picture makes the wipe draw nothing and count as complete.
 */
#include "gui/transitions/circle_wipe.h"

#include "rendering/colour.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "rendering/shapes.h"
#include "utils/assert.h"
#include "utils/math.h"

namespace
{
    const float DEFAULT_SPEED = 1200.0f;

    // The radius that covers the whole screen from (x, y): a centre of 100, 100 on 800 by 600
    // picks the corner 800, 600, about 860.2 away.
    float FarthestCornerDistance(int x, int y)
    {
        const RenderSys* renderSys = RenderSys::GetSingleton();
        const int w = renderSys->GetScreenSizeX();
        const int h = renderSys->GetScreenSizeY();
        const int corners[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
        float farthest = 0.0f;
        for (const auto& corner : corners)
        {
            const float dx = static_cast<float>(corner[0] - x);
            const float dy = static_cast<float>(corner[1] - y);
            farthest = Max(farthest, Sqrt(dx * dx + dy * dy));
        }
        return farthest;
    }
}

CircleWipe::CircleWipe(int x, int y, Type type, float radius)
    : mX(x), mY(y), mType(type), mRadius(0.0f), mEndRadius(0.0f), mSpeed(DEFAULT_SPEED), mComplete(false),
      mScreenshot(nullptr), mCircle(nullptr)
{
    const float farthest = FarthestCornerDistance(x, y);
    if (type == OPENING)
    {
        mRadius = radius;
        mEndRadius = farthest;
    }
    else if (type == CLOSING)
    {
        mRadius = farthest;
        mEndRadius = radius;
    }
    else
    {
        ASSERT(false);
    }
    LoadPictures();
}

// Equal radii count as opening, which completes on the first update.
CircleWipe::CircleWipe(int x, int y, float startRadius, float endRadius)
    : mX(x), mY(y), mType(startRadius <= endRadius ? OPENING : CLOSING), mRadius(startRadius),
      mEndRadius(endRadius), mSpeed(DEFAULT_SPEED), mComplete(false), mScreenshot(nullptr), mCircle(nullptr)
{
    LoadPictures();
}

CircleWipe::~CircleWipe()
{
    delete mScreenshot;
}

void CircleWipe::LoadPictures()
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    // Only a closing wipe keeps the current screen to draw under its circle.
    if (mType == CLOSING)
        mScreenshot = renderSys->TakeScreenshot();
    // The destructor deletes only the screenshot, never this picture.
    mCircle = renderSys->GetImageManager()->GetImage("data/transitions/circle.png");
}

void CircleWipe::SetSpeed(float speed)
{
    mSpeed = speed;
}

bool CircleWipe::IsComplete() const
{
    return mComplete || mCircle == nullptr;
}

void CircleWipe::Update(float dt)
{
    if (mType == OPENING)
    {
        mRadius += mSpeed * dt;
        // Overshoot is cut back to the end radius: at radius 850 with end 860 and 1200 pixels per
        // second, a 1/60 s step reaches 870 and becomes 860.
        if (mRadius >= mEndRadius)
        {
            mRadius = mEndRadius;
            mComplete = true;
        }
    }
    else if (mType == CLOSING)
    {
        mRadius -= mSpeed * dt;
        // Closing stops at 0, not at mEndRadius.
        if (mRadius <= 0.0f)
        {
            mRadius = 0.0f;
            mComplete = true;
        }
    }
    else
    {
        ASSERT(false);
    }
}

void CircleWipe::Render() const
{
    if (mCircle == nullptr)
        return;
    if (mScreenshot != nullptr)
        mScreenshot->Render(0, 0, false, true, 1.0f, 1.0f, 1.0f, 1.0f, false);
    // Truncated to whole pixels, so the square's sides are even: radius 10.9 gives a square 20
    // wide.
    const int r = static_cast<int>(mRadius);
    const int left = mX - r;
    const int right = mX + r;
    const int top = mY - r;
    const int bottom = mY + r;
    mCircle->Render(left, top, right, top, right, bottom, left, bottom, false, false, 1.0f, 1.0f, 1.0f, 1.0f, true,
                    0.0f, 0.0f, 1.0f, 1.0f);

    // Black everywhere outside the square, each band reaching 2 pixels into
    // it so that no seam shows.
    const RenderSys* renderSys = RenderSys::GetSingleton();
    const int w = renderSys->GetScreenSizeX();
    const int h = renderSys->GetScreenSizeY();
    const Colour black(0.0f, 0.0f, 0.0f, 1.0f);
    // With left 100, this band spans from 0 to 102 across the full height.
    Shapes::FillRect(0, 0, left + 2, h, black);
    Shapes::FillRect(right - 2, 0, w, h, black);
    Shapes::FillRect(0, 0, w, top + 2, black);
    Shapes::FillRect(0, bottom - 2, w, h, black);
}
