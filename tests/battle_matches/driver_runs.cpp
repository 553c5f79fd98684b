/*
 * Lays out and starts match driver runs. MakeDriverFolder builds a game folder with a settings
 * file at game speed 100, StartDriver runs the driver's program in it, and KeepScreenshots copies
 * the pictures the run left in out/.
 */
#include "driver_runs.h"

#include "game/game_settings.h"
#include "support/screen/game_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

std::string MakeDriverFolder(const std::string& name)
{
    const std::string folder = MakeGameFolder("match-" + name, MATCH_DRIVER);
    fs::create_directories(folder + "/out");
    // The settings singleton lives only long enough to write the file that the driver reads at
    // start-up.
    GameSettings::CreateSingleton();
    GameSettings::GetSingleton()->SetGameSpeed(100);
    EXPECT_TRUE(GameSettings::GetSingleton()->Save(folder + "/" + GLOBAL_SETTINGS_FILE));
    GameSettings::DestroySingleton();
    return folder;
}

std::unique_ptr<ScreenProgram> StartDriver(const std::string& folder, const std::vector<std::string>& arguments)
{
    ScreenProgram::Options options;
    options.program = folder + "/corvellan";
    options.arguments = arguments;
    options.workingFolder = folder;
    return std::unique_ptr<ScreenProgram>(new ScreenProgram(options));
}

void KeepScreenshots(const std::string& folder, const std::string& run)
{
    const std::string kept = TestPaths::Built("screenshots");
    fs::create_directories(kept);
    // Only .png files are copied; each gets the run's name as a prefix, and existing copies are
    // overwritten, so a rerun replaces the last run's shots.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder + "/out"))
        if (entry.path().extension() == ".png")
            fs::copy_file(entry.path(), kept + "/match-" + run + "-" + entry.path().filename().string(),
                          fs::copy_options::overwrite_existing);
}
