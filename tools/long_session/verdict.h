#pragma once

#include "play_driver.h"

#include <vector>

// The end of a session that played to its time: every problem the game gave
// it, then one line of verdict, and the exit status that goes with it
// (exit_status.h). A session that lost its way outweighs its problems.
int Verdict(const std::vector<PlayDriver::ProblemNote>& problems, bool lostItsWay);
