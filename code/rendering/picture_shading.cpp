#include "rendering/picture_shading.h"

#include "rendering/gl_errors.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstdio>

namespace
{
    // The texel as it is. Written in the OpenGL Shading Language, not as an
    // ARB fragment program: Mesa's software renderer keeps reading memory
    // that it freed while it took such a program (seen with Mesa 22.3), and
    // a long session drawing through it ended with a damaged heap. Its
    // shaders from this language take the same fast path for rectangles.
    const char COPY_SHADER[] = "uniform sampler2D picture;\n"
                               "void main()\n"
                               "{\n"
                               "    gl_FragColor = texture2D(picture, gl_TexCoord[0].xy);\n"
                               "}\n";

    // The shader entry points of OpenGL 2.0, found at run time: the
    // headers declare only OpenGL 1.x.
    struct Entries
    {
        PFNGLCREATESHADERPROC createShader = nullptr;
        PFNGLSHADERSOURCEPROC shaderSource = nullptr;
        PFNGLCOMPILESHADERPROC compileShader = nullptr;
        PFNGLGETSHADERIVPROC getShaderiv = nullptr;
        PFNGLDELETESHADERPROC deleteShader = nullptr;
        PFNGLCREATEPROGRAMPROC createProgram = nullptr;
        PFNGLATTACHSHADERPROC attachShader = nullptr;
        PFNGLLINKPROGRAMPROC linkProgram = nullptr;
        PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
        PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
        PFNGLUSEPROGRAMPROC useProgram = nullptr;

        // A driver hands out entry points for any name, so the version
        // decides whether they work.
        bool Find()
        {
            if (!HasOpenGL2())
                return false;
            Get(createShader, "glCreateShader");
            Get(shaderSource, "glShaderSource");
            Get(compileShader, "glCompileShader");
            Get(getShaderiv, "glGetShaderiv");
            Get(deleteShader, "glDeleteShader");
            Get(createProgram, "glCreateProgram");
            Get(attachShader, "glAttachShader");
            Get(linkProgram, "glLinkProgram");
            Get(getProgramiv, "glGetProgramiv");
            Get(deleteProgram, "glDeleteProgram");
            Get(useProgram, "glUseProgram");
            return createShader && shaderSource && compileShader && getShaderiv && deleteShader && createProgram &&
                   attachShader && linkProgram && getProgramiv && deleteProgram && useProgram;
        }

        template <typename Entry>
        static void Get(Entry& entry, const char* name)
        {
            entry = reinterpret_cast<Entry>(SDL_GL_GetProcAddress(name));
        }

        // The version string starts with "major.minor".
        static bool HasOpenGL2()
        {
            const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            int major = 0;
            return version && std::sscanf(version, "%d", &major) == 1 && major >= 2;
        }
    };

    Entries gEntries;
}

PictureShading* PictureShading::msLiving = nullptr;
unsigned long PictureShading::msCopyingDraws = 0;

PictureShading::PictureShading() : mCopy(0)
{
    if (gEntries.Find())
        mCopy = Build(COPY_SHADER);
    msLiving = this;
}

PictureShading::~PictureShading()
{
    if (mCopy)
        gEntries.deleteProgram(mCopy);
    msLiving = nullptr;
}

unsigned int PictureShading::Build(const char* text)
{
    GLErrors::Clear("picture shader");
    const GLuint shader = gEntries.createShader(GL_FRAGMENT_SHADER);
    if (!shader)
        return 0;
    gEntries.shaderSource(shader, 1, &text, nullptr);
    gEntries.compileShader(shader);
    GLint compiled = GL_FALSE;
    gEntries.getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    GLuint program = compiled == GL_TRUE ? gEntries.createProgram() : 0;
    if (program)
    {
        gEntries.attachShader(program, shader);
        gEntries.linkProgram(program);
        GLint linked = GL_FALSE;
        gEntries.getProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE)
        {
            gEntries.deleteProgram(program);
            program = 0;
        }
    }
    // The program keeps what it linked; the shader goes with it.
    gEntries.deleteShader(shader);
    if (!GLErrors::Check("picture shader") && program)
    {
        gEntries.deleteProgram(program);
        program = 0;
    }
    return program;
}

PictureShading::Scope::Scope(float r, float g, float b, float a, bool upright)
    : mReplaces(r >= 1.0f && g >= 1.0f && b >= 1.0f && a >= 1.0f),
      mProgram(upright && mReplaces && msLiving && msLiving->mCopy)
{
    glColor4f(r, g, b, a);
    if (mProgram)
    {
        gEntries.useProgram(msLiving->mCopy);
        ++msCopyingDraws;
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
        gEntries.useProgram(0);
    else if (mReplaces)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}
