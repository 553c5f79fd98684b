/*
 * Builds absolute paths by joining the source or build folder, fixed at build time, to a relative
 * path, and reads and writes whole files as raw bytes.
 */
#include "support/test_paths.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace TestPaths
{
    std::string Source(const std::string& relative)
    {
        return std::string(CORVELLAN_SOURCE_DIR) + "/" + relative;
    }

    std::string Built(const std::string& relative)
    {
        return std::string(CORVELLAN_BINARY_DIR) + "/" + relative;
    }

    std::string Fixture(const std::string& relative)
    {
        return Source("tests/fixtures/" + relative);
    }

    std::string MakeScratchFolder(const std::string& name)
    {
        namespace fs = std::filesystem;
        // The process id keeps test programs running side by side out of each other's folders, and
        // remove_all empties a folder left by an earlier run with the same id.
        fs::path folder = fs::path(CORVELLAN_BINARY_DIR) / "test_scratch" /
                          (name + "-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        return folder.string();
    }

    std::string ReadWholeFile(const std::string& path)
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    void WriteWholeFile(const std::string& path, const std::string& bytes)
    {
        // trunc drops any earlier content, and binary keeps line ends as given.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}
