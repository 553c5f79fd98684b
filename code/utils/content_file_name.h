#pragma once

#include <string>

// Whether a file name taken from outside the program (a mission record read
// from a save game or sent by the other computer) names a file inside the
// content folder: a relative name that starts with "data/" and cannot climb
// out of it. Only such names may be opened.
bool IsContentFileName(const std::string& fileName);

// Whether a name from outside names a file directly inside the one folder
// that the program puts before it (the mission's music, played from
// "data/music/"): no folder part, nothing that climbs or ends the name early.
bool IsPlainFileName(const std::string& fileName);
