/*
 * Drains glGetError after each drawing step into per-place reports. Every error is counted under
 * its place, but only the first at each place is printed. Check also adds any error a test hook
 * injected or a refused place forces. Clear files its errors under "before " plus the place, which
 * keeps them apart from the step's own.
 */
#include "rendering/gl_errors.h"

#include <GL/gl.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace
{
    // OpenGL keeps at most one flag per kind of error, a handful of kinds:
    // more reads than that means a glGetError that never runs dry (some
    // drivers without a current context), which must not hang the game.
    const int MOST_READS = 16;

    std::set<std::string> gReported;
    std::map<std::string, int> gErrorCounts;
    GLenum gInjected = GL_NO_ERROR;
    std::set<std::string> gRefusedPlaces;

    void Report(const std::string& place, GLenum error)
    {
        ++gErrorCounts[place];
        // insert fails for a place already in the set, so later errors are counted but not
        // printed.
        if (!gReported.insert(place).second)
            return;
        std::fprintf(stderr, "OpenGL error 0x%04x at %s\n", static_cast<unsigned int>(error), place.c_str());
        std::fflush(stderr);
    }

    bool ReadErrors(const std::string& place)
    {
        bool clean = true;
        // At most 16 reads, each error counted; the first GL_NO_ERROR stops early.
        for (int read = 0; read < MOST_READS; ++read)
        {
            const GLenum error = glGetError();
            if (error == GL_NO_ERROR)
                break;
            Report(place, error);
            clean = false;
        }
        return clean;
    }
}

namespace GLErrors
{
    bool Check(const char* where)
    {
        bool clean = ReadErrors(where);
        // Refused places persist, so the error comes back on every Check there; an injection
        // already pending takes precedence.
        if (gInjected == GL_NO_ERROR && !gRefusedPlaces.empty() && gRefusedPlaces.count(where) != 0)
            gInjected = GL_OUT_OF_MEMORY;
        if (gInjected != GL_NO_ERROR)
        {
            Report(where, gInjected);
            gInjected = GL_NO_ERROR;
            clean = false;
        }
        return clean;
    }

    void Clear(const char* where)
    {
        ReadErrors(std::string("before ") + where);
    }

    void InjectForTest(unsigned int error)
    {
        gInjected = error;
    }

    void RefuseForTest(const char* where)
    {
        if (where != nullptr)
            gRefusedPlaces.insert(where);
        else
            gRefusedPlaces.clear();
    }

    int CountErrorsForTest(const char* where)
    {
        // find rather than operator[], so asking about a place adds no entry.
        const auto found = gErrorCounts.find(where);
        return found != gErrorCounts.end() ? found->second : 0;
    }

    void ForgetReportsForTest()
    {
        gReported.clear();
        gErrorCounts.clear();
    }
}
