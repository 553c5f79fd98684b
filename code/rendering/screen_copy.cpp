/*
 * Keeps a rectangle of the back buffer in a texture that this object owns, and draws it back
 * unblended as one quad. Store flushes held-back pictures and copies the rectangle into the
 * texture's lower-left corner. It reuses the texture and reallocates it only when the rounded size
 * changes. Draw samples just that corner, with the texture rows flipped back to screen order, and
 * goes through a white, upright PictureShading scope. Once OpenGL refuses a copy, the texture is
 * deleted and every later Store fails at once.
 */
#include "rendering/screen_copy.h"

#include "rendering/gl_errors.h"
#include "rendering/image.h"
#include "rendering/picture_shading.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

#include <GL/gl.h>

ScreenCopy::ScreenCopy()
    : mTexture(0), mTextureSizeX(0), mTextureSizeY(0), mSizeX(0), mSizeY(0), mRefused(false)
{
}

ScreenCopy::~ScreenCopy()
{
    if (mTexture)
        glDeleteTextures(1, &mTexture);
}

bool ScreenCopy::Store(int x, int y, int sizeX, int sizeY)
{
    // Cleared first, so any failed Store leaves Draw drawing nothing.
    mSizeX = 0;
    mSizeY = 0;
    if (mRefused)
        return false;
    const int textureSizeX = NearestPowerOf2RoundUp(sizeX);
    const int textureSizeY = NearestPowerOf2RoundUp(sizeY);
    // The copy holds every picture drawn so far.
    Image::FlushBatch();
    // Clears pending errors so that the check after the copy reports only this copy's failures.
    GLErrors::Clear("screen copy");
    glEnable(GL_TEXTURE_2D);
    if (!mTexture || textureSizeX != mTextureSizeX || textureSizeY != mTextureSizeY)
    {
        if (!mTexture)
            glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        // Allocates the storage without data, as the copy fills it. GL_BGRA matches the texel
        // order the textures keep elsewhere.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureSizeX, textureSizeY, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        mTextureSizeX = textureSizeX;
        mTextureSizeY = textureSizeY;
    }
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The screen's rows count from the bottom: texture row 0 is the
    // rectangle's bottom row.
    const int screenSizeY = RenderSys::GetSingleton()->GetScreenSizeY();
    glReadBuffer(GL_BACK);
    // The source y counts from the bottom. Example: screen 768, y 100, sizeY 200 gives source row
    // 468.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, screenSizeY - y - sizeY, sizeX, sizeY);
    if (!GLErrors::Check("screen copy"))
    {
        // Drops the texture so that no partial copy is ever drawn.
        glDeleteTextures(1, &mTexture);
        mTexture = 0;
        mRefused = true;
        return false;
    }
    mSizeX = sizeX;
    mSizeY = sizeY;
    return true;
}

void ScreenCopy::Draw(int x, int y) const
{
    if (mSizeX == 0)
        return;
    // Only the stored part of the texture is sampled. Example: 300 pixels in a 512-wide texture
    // gives right = 300 / 512 ≈ 0.586.
    const float right = static_cast<float>(mSizeX) / static_cast<float>(mTextureSizeX);
    const float top = static_cast<float>(mSizeY) / static_cast<float>(mTextureSizeY);
    // Opaque and unblended: the copy holds the ground and what was on it
    // together.
    Image::FlushBatch();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // White and upright, so the texels pass unchanged and the shader path is taken wherever the
    // driver offers it.
    const PictureShading::Scope shading(1.0f, 1.0f, 1.0f, 1.0f, true);
    glBegin(GL_QUADS);
    // The screen's top edge takes texture row `top`, because texture row 0 holds the rectangle's
    // bottom row.
    glTexCoord2f(0.0f, top);
    glVertex2i(x, y);
    glTexCoord2f(right, top);
    glVertex2i(x + mSizeX, y);
    glTexCoord2f(right, 0.0f);
    glVertex2i(x + mSizeX, y + mSizeY);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(x, y + mSizeY);
    glEnd();
    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    GLErrors::Check("drawing a screen copy");
}
