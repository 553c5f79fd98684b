#include "rendering/screen_clip.h"

#include "rendering/image.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

#include <GL/gl.h>

ScreenClip::ScreenClip(int bottom) : mClipping(false)
{
    const RenderSys* render = RenderSys::GetSingleton();
    const int sizeY = render->GetScreenSizeY();
    if (bottom >= sizeY)
        return;
    // The scissor box is in the window's pixels, counted from its bottom;
    // a row partly above the bottom is kept.
    const int actualY = render->GetActualScreenSizeY();
    const int keptRows = (Max(0, bottom) * actualY + sizeY - 1) / sizeY;
    Image::FlushBatch();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, actualY - keptRows, render->GetActualScreenSizeX(), keptRows);
    mClipping = true;
}

ScreenClip::~ScreenClip()
{
    if (mClipping)
    {
        Image::FlushBatch();
        glDisable(GL_SCISSOR_TEST);
    }
}
