/*
 * Answers whether a texture of the given size can be made. It checks SDL's pitch limit and the
 * reported maximum, then makes a proxy upload, which reports a width of 0 when refused.
 */
#include "rendering/texture_limits.h"

#include <GL/gl.h>

namespace TextureLimits
{
    bool Fits(int textureSizeX, int textureSizeY)
    {
        // Only the width meets the pitch limit, because the pitch holds one row: 16383 passes and
        // 16384 fails.
        if (textureSizeX <= 0 || textureSizeY <= 0 || textureSizeX >= SURFACE_WIDTH_LIMIT)
            return false;
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        if (textureSizeX > maxSize || textureSizeY > maxSize)
            return false;
        // The proxy answers whether this implementation would take the
        // texture now, without making it.
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, textureSizeX, textureSizeY, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     nullptr);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        return width != 0;
    }
}
