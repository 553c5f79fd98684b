#pragma once

#include <string>

// A step after which the game did not show what it should have, as the end
// of a long session lists it.
struct ProblemNote
{
    long seconds;
    long frame;
    std::string what;
    std::string screenshot;
};
