#pragma once

#include <string>

// Where tests find the checked-in content and fixtures, and a scratch folder
// of their own that nothing else writes into.
namespace TestPaths
{
    // An absolute path below the source tree, e.g. Source("data/tables.txt").
    std::string Source(const std::string& relative);

    // An absolute path below the build folder, which holds the data/ folder
    // the game runs on: the checked-in content and what the build makes
    // (maps, pictures, sounds). Built("") is the game's own folder.
    std::string Built(const std::string& relative);

    // An absolute path below tests/fixtures.
    std::string Fixture(const std::string& relative);

    // A new, empty folder for one test; removed by the next run's clean-up of
    // the build tree only, so a failing test leaves its files to look at.
    std::string MakeScratchFolder(const std::string& name);

    std::string ReadWholeFile(const std::string& path);
    void WriteWholeFile(const std::string& path, const std::string& bytes);
}
