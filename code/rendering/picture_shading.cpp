#include "rendering/picture_shading.h"

#include "rendering/gl_errors.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstring>

namespace
{
    // The texel as it is.
    const char COPY_PROGRAM[] = "!!ARBfp1.0\n"
                                "TEX result.color, fragment.texcoord[0], texture[0], 2D;\n"
                                "END\n";

    // The extension's entry points, found at run time.
    struct Entries
    {
        PFNGLGENPROGRAMSARBPROC genPrograms = nullptr;
        PFNGLDELETEPROGRAMSARBPROC deletePrograms = nullptr;
        PFNGLBINDPROGRAMARBPROC bindProgram = nullptr;
        PFNGLPROGRAMSTRINGARBPROC programString = nullptr;

        bool Find()
        {
            const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
            if (!extensions || !HasExtension(extensions, "GL_ARB_fragment_program"))
                return false;
            genPrograms = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(SDL_GL_GetProcAddress("glGenProgramsARB"));
            deletePrograms = reinterpret_cast<PFNGLDELETEPROGRAMSARBPROC>(SDL_GL_GetProcAddress("glDeleteProgramsARB"));
            bindProgram = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(SDL_GL_GetProcAddress("glBindProgramARB"));
            programString = reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(SDL_GL_GetProcAddress("glProgramStringARB"));
            return genPrograms && deletePrograms && bindProgram && programString;
        }

        // A whole name in the space-separated list, not a prefix of another.
        static bool HasExtension(const char* extensions, const char* name)
        {
            const size_t length = std::strlen(name);
            for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name))
            {
                const bool starts = at == extensions || at[-1] == ' ';
                const bool ends = at[length] == ' ' || at[length] == '\0';
                if (starts && ends)
                    return true;
            }
            return false;
        }
    };

    Entries gEntries;
}

PictureShading* PictureShading::msLiving = nullptr;

PictureShading::PictureShading() : mCopy(0)
{
    if (gEntries.Find())
    {
        GLuint program = 0;
        gEntries.genPrograms(1, &program);
        if (Load(program, COPY_PROGRAM))
            mCopy = program;
        else
            gEntries.deletePrograms(1, &program);
    }
    msLiving = this;
}

PictureShading::~PictureShading()
{
    if (mCopy)
        gEntries.deletePrograms(1, &mCopy);
    msLiving = nullptr;
}

bool PictureShading::Load(unsigned int program, const char* text)
{
    GLErrors::Clear("fragment program");
    gEntries.bindProgram(GL_FRAGMENT_PROGRAM_ARB, program);
    gEntries.programString(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB,
                           static_cast<GLsizei>(std::strlen(text)), text);
    const bool loaded = GLErrors::Check("fragment program");
    gEntries.bindProgram(GL_FRAGMENT_PROGRAM_ARB, 0);
    return loaded;
}

PictureShading::Scope::Scope(float r, float g, float b, float a, bool upright)
    : mReplaces(r >= 1.0f && g >= 1.0f && b >= 1.0f && a >= 1.0f),
      mProgram(upright && mReplaces && msLiving && msLiving->mCopy)
{
    glColor4f(r, g, b, a);
    if (mProgram)
    {
        glEnable(GL_FRAGMENT_PROGRAM_ARB);
        gEntries.bindProgram(GL_FRAGMENT_PROGRAM_ARB, msLiving->mCopy);
    }
    else if (mReplaces)
    {
        // Replacing the colour by the texel's instead of multiplying it by
        // white shows the same and spares the software renderer that work
        // for every pixel.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
}

PictureShading::Scope::~Scope()
{
    // Other drawing (filled shapes, per-vertex colours over a texture) finds
    // the fixed pipeline and modulation back.
    if (mProgram)
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
    else if (mReplaces)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}
