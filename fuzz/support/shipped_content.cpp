/*
 * Ties the fuzz targets to the game's own data under the source tree named by
 * CORVELLAN_SOURCE_DIR. Path builds absolute paths there, and the other functions use it to make
 * the unit table and card factory singletons, read the card names and set up a scratch working
 * folder of campaign missions. Each function does its work once per process, and later calls
 * return early or hand back the kept result. Failures stop the fuzzer through FuzzHarness::Fail.
 */
#include "support/shipped_content.h"

#include "game/card_factory.h"
#include "game/game_tables.h"
#include "support/fuzz_harness.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace ShippedContent
{
    std::string Path(const std::string& relative)
    {
        // The relative part is appended after a single slash, e.g. "data/tables.txt" gives
        // "<source dir>/data/tables.txt".
        return std::string(CORVELLAN_SOURCE_DIR) + "/" + relative;
    }

    void CreateTables()
    {
        if (GameTables::GetSingleton())
            return;
        // Creating the singleton is not enough: tables that load without LOAD_COMPLETE also stop
        // the fuzzer.
        if (!GameTables::CreateSingleton(Path("data/tables.txt")) ||
            GameTables::GetSingleton()->GetLoadResult() != GameTables::LOAD_COMPLETE)
            FuzzHarness::Fail("the shipped unit tables cannot be read");
    }

    void CreateCardFactory()
    {
        if (CardFactory::GetSingleton())
            return;
        if (!CardFactory::CreateSingleton(Path("data/cards.txt")))
            FuzzHarness::Fail("the shipped card texts cannot be read");
    }

    void EnterScratchContentFolder()
    {
        namespace fs = std::filesystem;
        // Removes the folder at exit, after the fuzzer's last input.
        struct ScratchFolder
        {
            fs::path mPath;
            ~ScratchFolder()
            {
                std::error_code error;
                fs::remove_all(mPath, error);
            }
        };
        // The folder is static so that a later call finds the path already set and returns, and so
        // that its destructor runs at process exit.
        static ScratchFolder folder;
        if (!folder.mPath.empty())
            return;

        // The process id in the name keeps fuzzer processes running side by side from sharing one
        // folder.
        folder.mPath = fs::temp_directory_path() / ("corvellan-fuzz-content-" + std::to_string(getpid()));
        const fs::path missions = folder.mPath / "data/missions/campaign";
        std::error_code error;
        // Errors from making folders, walking the source and copying files are collected in error
        // and not checked; only a failed chdir stops the fuzzer.
        fs::create_directories(missions, error);
        fs::path source = Path("data/missions/campaign");
        if (!fs::is_directory(source))
            source = Path("tests/fixtures/fuzz/campaign_missions");
        for (const fs::directory_entry& entry : fs::directory_iterator(source, error))
        {
            // Only .mis files are copied, flat, into data/missions/campaign.
            if (entry.path().extension() == ".mis")
                fs::copy_file(entry.path(), missions / entry.path().filename(), error);
        }
        // From here on, the relative paths the game opens resolve inside the scratch folder.
        if (chdir(folder.mPath.c_str()) != 0)
            FuzzHarness::Fail("cannot enter " + folder.mPath.string());
    }

    const std::vector<std::string>& CardNames()
    {
        static std::vector<std::string> names;
        if (names.empty())
        {
            // Only the name lines matter here: name: "Poison Gas"
            std::ifstream in(Path("data/cards.txt"));
            const std::string prefix = "name: \"";
            std::string line;
            while (std::getline(in, line))
            {
                // The line must start with the prefix and have at least one character after it;
                // the last character, the closing quote, is cut off.
                if (line.compare(0, prefix.size(), prefix) == 0 && line.size() > prefix.size())
                    names.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
            }
            // Names are read only while the list is empty, so an empty read stops the fuzzer here
            // instead of being retried on later calls.
            if (names.empty())
                FuzzHarness::Fail("no card names in the shipped card texts");
        }
        return names;
    }
}
