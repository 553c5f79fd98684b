#pragma once

#include <string>

// Whether a file name taken from outside the program (a mission record read
// from a save game or sent by the other computer) names a file inside the
// content folder: a relative name that starts with "data/" and cannot climb
// out of it. Only such names may be opened.
bool IsContentFileName(const std::string& fileName);
