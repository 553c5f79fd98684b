#include "gui/transitions/fade.h"

#include <GL/gl.h>

#include "rendering/image.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/math.h"

Fade::Fade(float duration, float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2)
    : mDuration(duration), mFromRed(r1), mFromGreen(g1), mFromBlue(b1), mFromAlpha(a1), mToRed(r2),
      mToGreen(g2), mToBlue(b2), mToAlpha(a2), mElapsed(0.0f)
{
}

bool Fade::IsComplete() const
{
    return mElapsed >= mDuration;
}

void Fade::Update(float dt)
{
    mElapsed += dt;
}

void Fade::Render() const
{
    ASSERT(mDuration > 0.0f);
    const float t = Clamped(0.0f, mElapsed / mDuration, 1.0f);
    const float r = mFromRed * (1.0f - t) + mToRed * t;
    const float g = mFromGreen * (1.0f - t) + mToGreen * t;
    const float b = mFromBlue * (1.0f - t) + mToBlue * t;
    const float a = mFromAlpha * (1.0f - t) + mToAlpha * t;
    const RenderSys* renderSys = RenderSys::GetSingleton();
    const float w = static_cast<float>(renderSys->GetScreenSizeX());
    const float h = static_cast<float>(renderSys->GetScreenSizeY());

    // Blending is switched on here, not assumed from an earlier picture: a
    // fade drawn before any picture would otherwise cover the screen even at
    // alpha 0.
    Image::FlushBatch();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(w, 0.0f);
    glVertex2f(w, h);
    glVertex2f(0.0f, h);
    glEnd();
    // Whatever is drawn next (the backdrop's flag among others) expects
    // texturing on.
    glEnable(GL_TEXTURE_2D);
}
