#include "rendering/picture_shading.h"

#include "utils/math.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstring>

namespace
{
    // Only untinted pictures (nearly all) take the texel as it is: copying
    // it is cheaper than multiplying it by white.
    const char COPY_PROGRAM[] = "!!ARBfp1.0\n"
                                "TEX result.color, fragment.texcoord[0], texture[0], 2D;\n"
                                "END\n";
    const char TINTED_PROGRAM[] = "!!ARBfp1.0\n"
                                  "TEMP texel;\n"
                                  "TEX texel, fragment.texcoord[0], texture[0], 2D;\n"
                                  "MUL result.color, texel, program.local[0];\n"
                                  "END\n";

    // The extension's entry points, found at run time.
    struct Entries
    {
        PFNGLGENPROGRAMSARBPROC genPrograms = nullptr;
        PFNGLDELETEPROGRAMSARBPROC deletePrograms = nullptr;
        PFNGLBINDPROGRAMARBPROC bindProgram = nullptr;
        PFNGLPROGRAMSTRINGARBPROC programString = nullptr;
        PFNGLPROGRAMLOCALPARAMETER4FARBPROC programLocalParameter4f = nullptr;

        bool Find()
        {
            const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
            if (!extensions || !HasExtension(extensions, "GL_ARB_fragment_program"))
                return false;
            genPrograms = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(SDL_GL_GetProcAddress("glGenProgramsARB"));
            deletePrograms = reinterpret_cast<PFNGLDELETEPROGRAMSARBPROC>(SDL_GL_GetProcAddress("glDeleteProgramsARB"));
            bindProgram = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(SDL_GL_GetProcAddress("glBindProgramARB"));
            programString = reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(SDL_GL_GetProcAddress("glProgramStringARB"));
            programLocalParameter4f = reinterpret_cast<PFNGLPROGRAMLOCALPARAMETER4FARBPROC>(
                SDL_GL_GetProcAddress("glProgramLocalParameter4fARB"));
            return genPrograms && deletePrograms && bindProgram && programString && programLocalParameter4f;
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

    float Part(float part)
    {
        return Clamped(0.0f, part, 1.0f);
    }
}

PictureShading* PictureShading::msLiving = nullptr;

PictureShading::PictureShading() : mCopy(0), mTinted(0)
{
    if (gEntries.Find())
    {
        GLuint programs[2] = {0, 0};
        gEntries.genPrograms(2, programs);
        if (Load(programs[0], COPY_PROGRAM) && Load(programs[1], TINTED_PROGRAM))
        {
            mCopy = programs[0];
            mTinted = programs[1];
        }
        else
        {
            gEntries.deletePrograms(2, programs);
        }
    }
    msLiving = this;
}

PictureShading::~PictureShading()
{
    if (mCopy)
    {
        const GLuint programs[2] = {mCopy, mTinted};
        gEntries.deletePrograms(2, programs);
    }
    msLiving = nullptr;
}

bool PictureShading::Load(unsigned int program, const char* text)
{
    gEntries.bindProgram(GL_FRAGMENT_PROGRAM_ARB, program);
    gEntries.programString(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB,
                           static_cast<GLsizei>(std::strlen(text)), text);
    const bool loaded = glGetError() == GL_NO_ERROR;
    gEntries.bindProgram(GL_FRAGMENT_PROGRAM_ARB, 0);
    return loaded;
}

PictureShading::Scope::Scope(float r, float g, float b, float a, bool upright)
    : mProgram(upright && msLiving && msLiving->mCopy), mReplaces(r >= 1.0f && g >= 1.0f && b >= 1.0f && a >= 1.0f)
{
    glColor4f(r, g, b, a);
    if (mProgram)
    {
        glEnable(GL_FRAGMENT_PROGRAM_ARB);
        if (mReplaces)
        {
            gEntries.bindProgram(GL_FRAGMENT_PROGRAM_ARB, msLiving->mCopy);
        }
        else
        {
            gEntries.bindProgram(GL_FRAGMENT_PROGRAM_ARB, msLiving->mTinted);
            gEntries.programLocalParameter4f(GL_FRAGMENT_PROGRAM_ARB, 0, Part(r), Part(g), Part(b), Part(a));
        }
        return;
    }
    // Untinted, replacing the colour by the texel's instead of multiplying
    // it by white shows the same and spares the software renderer that work
    // for every pixel.
    if (mReplaces)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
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
