#pragma once

#include <string>
#include <vector>

// Links every entry of the built folder `built` into `target` (made when
// missing), except those named in `own`, which the caller makes itself.
void LinkBuiltEntries(const std::string& built, const std::string& target, const std::vector<std::string>& own = {});

// Links the named files or folders of the checked-in data/ (paths below it,
// e.g. "fonts/typewriter.ttf") into <folder>/data/, making the folders
// between.
void LinkDataFiles(const std::string& folder, const std::vector<std::string>& names);

// The same from the build's data/, which also holds what the build makes
// (maps, music, ...).
void LinkBuiltDataFiles(const std::string& folder, const std::vector<std::string>& names);

// The program to run, as <folder>/corvellan.
void LinkProgram(const std::string& folder, const std::string& program);

// A scratch folder laid out as an installed game: a link to the program
// beside a data/ folder holding links to everything the build made, and
// empty save folders of its own. Returns the folder; the program to run is
// <folder>/corvellan.
std::string MakeGameFolder(const std::string& name, const std::string& program);

// Adds the versus mission of the test fixtures tests/fixtures/versus/
// <name>.mis to the game folder, its map compiled from <name>.txt as the
// build compiles the shipped maps (the unit tables must be loaded); the
// shipped missions stay beside it. False, with the reason in `message`,
// when the map does not compile.
bool AddFixtureVersusMission(const std::string& folder, const std::string& name, std::string& message);
