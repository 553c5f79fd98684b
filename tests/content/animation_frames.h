#pragma once

#include <string>
#include <vector>

// The frame names of a built ".anim" file, relative to the game's folder: a
// name and a duration per frame, "probability:" and its number aside.
// Empty when it cannot be read.
std::vector<std::string> ReadAnimationFrames(const std::string& relative);
