#pragma once

#include "support/screen/screen_test.h"

#include <memory>
#include <string>
#include <vector>

// Runs of the match driver, each in a folder of its own on an X server of
// its own.

// The folder laid out as an installed game with the driver as its program,
// the settings file of the top game speed (banners and walks are short) and
// out/ for what the run leaves: shots, kept files, its result.
std::string MakeDriverFolder(const std::string& name);

// The driver started in the folder with these arguments (MODE OUTPUT_FOLDER
// [PORT_FILE]).
std::unique_ptr<ScreenProgram> StartDriver(const std::string& folder, const std::vector<std::string>& arguments);

// The run's photographs, kept with the build's other screenshots as
// screenshots/match-<run>-<name>.png.
void KeepScreenshots(const std::string& folder, const std::string& run);
