#include "support/screen/child_process.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Only the sources of code/rendering talk to OpenGL: the rest of the game
// draws through them, and each of their draws sends the pictures held back
// first (Image::FlushBatch), so that the order on screen stays as drawn
// without a convention for every other folder to keep. No source elsewhere
// includes an OpenGL header, nor does a header of code/rendering, which
// would hand OpenGL to whoever includes it.
TEST(OpenGLConfinementTest, OnlyTheRenderingSourcesIncludeOpenGL)
{
    namespace fs = std::filesystem;
    const fs::path code = TestPaths::Source("code");
    const std::regex include(R"(^\s*#\s*include\s*[<"](GL/|OpenGL/|SDL_opengl))");
    std::string outside;
    bool renderingIncludes = false;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(code))
    {
        const fs::path& path = entry.path();
        const std::string extension = path.extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const std::string relative = fs::relative(path, code).generic_string();
        const bool allowed = relative.rfind("rendering/", 0) == 0 && extension == ".cpp";
        std::ifstream file(path);
        std::string line;
        while (std::getline(file, line))
        {
            if (!std::regex_search(line, include))
                continue;
            if (allowed)
                renderingIncludes = true;
            else
                outside += relative + ": " + line + "\n";
        }
    }
    EXPECT_EQ("", outside);
    // The scan recognises the includes where they belong.
    EXPECT_TRUE(renderingIncludes);
}

// The includes tell only what a source means to use: a function declared
// by hand, or a header that brings OpenGL along, gets past them. What the
// build made tells what it does use: no object built from outside
// code/rendering may need an OpenGL function. This reading cannot see a
// function whose address is asked for at run time (SDL_GL_GetProcAddress,
// as code/rendering finds the shader functions): it is called through a
// pointer and leaves no symbol to read. Only the include test above holds
// such a call, and only when its source takes the pointer's type from an
// OpenGL header.
namespace
{
    const char* const NM_FAILED = " (nm failed)";

    std::vector<std::string> ReadObjectList(const std::string& path)
    {
        std::vector<std::string> objects;
        std::istringstream lines(TestPaths::ReadWholeFile(path));
        std::string line;
        while (std::getline(lines, line))
            if (!line.empty())
                objects.push_back(line);
        return objects;
    }

    // The OpenGL (gl..., glu..., glX...) functions that the object needs
    // from elsewhere, each after a space; NM_FAILED when it could not be
    // read.
    std::string OpenGLNeeds(const std::string& object)
    {
        std::string output;
        if (ChildProcess::Run({CORVELLAN_NM_PROGRAM, "--undefined-only", object}, {}, 60000, &output) != 0)
            return NM_FAILED;
        static const std::regex needed(R"(^\s*U\s+(glu?[A-Z]\w*)\s*$)");
        std::string needs;
        std::istringstream lines(output);
        std::string line;
        std::smatch match;
        while (std::getline(lines, line))
            if (std::regex_match(line, match, needed))
                needs += " " + match[1].str();
        return needs;
    }

    // The sources an object was compiled from: those that a batch of
    // sources (a unity build's generated file beside its object) includes,
    // else the object's own name.
    std::string SourcesOf(const std::string& object)
    {
        const std::string suffix = ".o";
        if (object.size() <= suffix.size() || object.compare(object.size() - suffix.size(), suffix.size(), suffix) != 0)
            return object;
        const std::string batch = object.substr(0, object.size() - suffix.size());
        if (batch.find("/Unity/") == std::string::npos || !std::filesystem::exists(batch))
            return object;
        static const std::regex included(R"re(^#include "(.*)"$)re");
        const std::string code = TestPaths::Source("");
        std::string sources;
        std::istringstream lines(TestPaths::ReadWholeFile(batch));
        std::string line;
        std::smatch match;
        while (std::getline(lines, line))
            if (std::regex_match(line, match, included))
                sources += " " + std::filesystem::relative(match[1].str(), code).generic_string();
        return object + " (" + sources.substr(sources.empty() ? 0 : 1) + ")";
    }
}

TEST(OpenGLConfinementTest, NoObjectBuiltOutsideTheRenderingSourcesNeedsOpenGL)
{
    const std::vector<std::string> outside = ReadObjectList(CORVELLAN_OBJECTS_OUTSIDE_RENDERING);
    ASSERT_FALSE(outside.empty());
    std::string found;
    for (const std::string& object : outside)
    {
        const std::string needs = OpenGLNeeds(object);
        if (!needs.empty())
            found += SourcesOf(object) + ":" + needs + "\n";
    }
    EXPECT_EQ("", found);

    // The reading recognises OpenGL where it belongs.
    bool renderingNeeds = false;
    for (const std::string& object : ReadObjectList(CORVELLAN_RENDERING_OBJECTS))
    {
        const std::string needs = OpenGLNeeds(object);
        EXPECT_NE(NM_FAILED, needs) << object;
        renderingNeeds = renderingNeeds || !needs.empty();
    }
    EXPECT_TRUE(renderingNeeds);
}
