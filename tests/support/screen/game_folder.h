#pragma once

#include <string>

// A scratch folder laid out as an installed game: a link to the program
// beside a data/ folder holding links to everything the build made, and
// empty save folders of its own. Returns the folder; the program to run is
// <folder>/corvellan.
std::string MakeGameFolder(const std::string& name, const std::string& program);
