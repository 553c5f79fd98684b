/*
 * Turns logical screen rectangles into OpenGL scissor boxes in window pixels, intersected with
 * whatever scissor box is already in force. Each constructor converts its coordinates and hands a
 * bottom-up window rectangle to Begin, which records the earlier scissor state, flushes the
 * held-back pictures and sets the new box. The destructor flushes again and puts back the earlier
 * box, or disables scissoring if there was none. Clips therefore nest only if they are destroyed
 * in the reverse order of their creation.
 */
#include "rendering/screen_clip.h"

#include "rendering/image.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

#include <GL/gl.h>

namespace
{
    // The first window pixel or row that holds any of logical `at`, and
    // the first beyond those holding any of logical `end`.
    int WindowStart(int at, int windowSize, int screenSize)
    {
        // Rounds down, and a negative coordinate counts as 0. Example: at 3, window 1280, screen
        // 1024 gives 3840 / 1024 = 3.
        return Max(0, at) * windowSize / screenSize;
    }

    int WindowEnd(int end, int windowSize, int screenSize)
    {
        // Rounds up, so a window pixel only partly covered stays inside. Example: end 3, window
        // 1280, screen 1024 gives (3840 + 1023) / 1024 = 4.
        return (Max(0, end) * windowSize + screenSize - 1) / screenSize;
    }
}

ScreenClip::ScreenClip(int bottom) : mClipping(false), mWasClipping(false), mPrevious(), mArea()
{
    const RenderSys* render = RenderSys::GetSingleton();
    const int sizeY = render->GetScreenSizeY();
    // mClipping stays false here, so the destructor leaves the scissor state alone.
    if (bottom >= sizeY)
        return;
    // The scissor box is in the window's pixels, counted from its bottom.
    const int actualY = render->GetActualScreenSizeY();
    const int keptRows = WindowEnd(bottom, actualY, sizeY);
    // Keeps the top keptRows window rows. Example: bottom 600 with 768 rows on both sides gives a
    // box from row 168 up, 600 high.
    Begin(0, actualY - keptRows, render->GetActualScreenSizeX(), keptRows);
}

ScreenClip::ScreenClip(int left, int top, int right, int bottom)
    : mClipping(false), mWasClipping(false), mPrevious(), mArea()
{
    const RenderSys* render = RenderSys::GetSingleton();
    const int sizeX = render->GetScreenSizeX();
    const int sizeY = render->GetScreenSizeY();
    const int actualX = render->GetActualScreenSizeX();
    const int actualY = render->GetActualScreenSizeY();
    const int windowLeft = WindowStart(left, actualX, sizeX);
    const int windowRight = WindowEnd(right, actualX, sizeX);
    const int windowTop = WindowStart(top, actualY, sizeY);
    const int windowBottom = WindowEnd(bottom, actualY, sizeY);
    // Flips top-down rows into the scissor's bottom-up rows. A negative width or height when right
    // < left or bottom < top is clamped to zero in Begin.
    Begin(windowLeft, actualY - windowBottom, windowRight - windowLeft, windowBottom - windowTop);
}

ScreenClip::~ScreenClip()
{
    // A constructor that returned early touched no state, so there is nothing to restore.
    if (!mClipping)
        return;
    // Pictures held back are drawn under the clip they were drawn in.
    Image::FlushBatch();
    if (mWasClipping)
        glScissor(mPrevious[0], mPrevious[1], mPrevious[2], mPrevious[3]);
    else
        glDisable(GL_SCISSOR_TEST);
}

bool ScreenClip::IsEmpty() const
{
    // A zero-sized box is still enabled, so nothing can pass it.
    return mClipping && (mArea[2] <= 0 || mArea[3] <= 0);
}

void ScreenClip::GetArea(int area[4])
{
    // Reads the live OpenGL state rather than any ScreenClip's fields, so clips set elsewhere are
    // taken into account too.
    if (glIsEnabled(GL_SCISSOR_TEST))
    {
        GLint box[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_SCISSOR_BOX, box);
        for (int i = 0; i < 4; ++i)
            area[i] = box[i];
        return;
    }
    const RenderSys* render = RenderSys::GetSingleton();
    area[0] = 0;
    area[1] = 0;
    area[2] = render->GetActualScreenSizeX();
    area[3] = render->GetActualScreenSizeY();
}

void ScreenClip::Begin(int left, int bottomRow, int width, int height)
{
    mWasClipping = glIsEnabled(GL_SCISSOR_TEST);
    GetArea(mPrevious);
    // Intersects with the earlier area. Example: an earlier box from x 100 to 300 and a new one
    // from 200 to 500 leave 200 to 300.
    const int clipLeft = Max(left, mPrevious[0]);
    const int clipBottom = Max(bottomRow, mPrevious[1]);
    const int clipRight = Min(left + width, mPrevious[0] + mPrevious[2]);
    const int clipTop = Min(bottomRow + height, mPrevious[1] + mPrevious[3]);
    mArea[0] = clipLeft;
    mArea[1] = clipBottom;
    // Disjoint rectangles give zero rather than a negative size, which glScissor would reject.
    mArea[2] = Max(0, clipRight - clipLeft);
    mArea[3] = Max(0, clipTop - clipBottom);
    // Pictures held back are drawn under the clip they were drawn in.
    Image::FlushBatch();
    glEnable(GL_SCISSOR_TEST);
    glScissor(mArea[0], mArea[1], mArea[2], mArea[3]);
    mClipping = true;
}
