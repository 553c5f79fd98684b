#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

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
