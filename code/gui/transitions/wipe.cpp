/*
 * Runs two phases, each lasting half the duration. In phase 0 the cover picture fills the screen
 * while the screenshot, cut into three bands, slides off with an eased motion. In phase 1 the
 * cover's bands slide off over whatever the owner drew. Update switches to phase 1 on the first
 * call after phase 0 has used up its half, restarting the clock. The wipe is complete once phase 1
 * has used up its half.
 */
#include "gui/transitions/wipe.h"

#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/math.h"

Wipe::Wipe(bool)
    : mDuration(0.5f), mElapsed(0.0f), mScreenshot(nullptr), mCover(nullptr), mPhase(0)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    mScreenshot = renderSys->TakeScreenshot();
    mCover = renderSys->GetImageManager()->GetImage("data/transitions/wipe.png");
}

Wipe::~Wipe()
{
    delete mScreenshot;
}

bool Wipe::IsComplete() const
{
    if (mScreenshot == nullptr || mCover == nullptr)
        return true;
    return mPhase == 1 && mElapsed >= mDuration / 2.0f;
}

void Wipe::Update(float dt)
{
    // The switch comes at the start of an update, so phase 0's final state is drawn before phase 1
    // begins.
    if (mElapsed >= mDuration / 2.0f && mPhase == 0)
    {
        mPhase = 1;
        mElapsed = 0.0f;
    }
    mElapsed += Min(1.0f / 60.0f, dt);
}

void Wipe::Render() const
{
    ASSERT(mDuration > 0.0f);
    if (mScreenshot == nullptr || mCover == nullptr)
        return;
    const RenderSys* renderSys = RenderSys::GetSingleton();
    const int w = renderSys->GetScreenSizeX();
    const int h = renderSys->GetScreenSizeY();
    const float p = Clamped(0.0f, mElapsed / (mDuration / 2.0f), 1.0f);
    // 1.57 is just under pi/2, so the motion slows towards its end and stops about one screen
    // width across: p 0.5 gives s about 0.707.
    const float s = Sin(p * 1.57f);

    if (mPhase == 0)
        mCover->Render(0, 0, w, 0, w, h, 0, h, false, false, 1.0f, 1.0f, 1.0f, 1.0f, false, 0.0f, 0.0f, 1.0f, 1.0f);

    const Image* bands = mPhase == 0 ? mScreenshot : mCover;
    // Only the screenshot is stored bottom row first; the cover picture is
    // the right way up.
    const bool flipY = mPhase == 0;
    for (int i = 0; i < 3; ++i)
    {
        const float top = static_cast<float>(i) * static_cast<float>(h) / 3.0f;
        const float bottom = top + static_cast<float>(h) / 3.0f;
        // Bands 0 and 2 move left and band 1 right; at s near 1 each lies just off the screen.
        const float left = (i == 1 ? 1.0f : -1.0f) * static_cast<float>(w) * s;
        const float right = left + static_cast<float>(w);
        const int x0 = static_cast<int>(left);
        const int x1 = static_cast<int>(right);
        const int y0 = static_cast<int>(top);
        const int y1 = static_cast<int>(bottom);
        // Each band samples its own third of the picture's height.
        const float sourceTop = static_cast<float>(i) / 3.0f;
        bands->Render(x0, y0, x1, y0, x1, y1, x0, y1, false, flipY, 1.0f, 1.0f, 1.0f, 1.0f, false, 0.0f, sourceTop,
                      1.0f, sourceTop + 0.33333334f);
    }
}
