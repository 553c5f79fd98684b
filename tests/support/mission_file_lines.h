#pragma once

#include <string>

// The mission reader keeps names and values exactly as written, so a blank
// around '=', a misspelt or repeated key or a stray line silently loses a
// value. Adds a test failure for each line of the mission file that is not
// a known key, '=' and a value without blanks at either end, and for a key
// given twice.
void ExpectOnlyKnownKeysWithValues(const std::string& misPath);
