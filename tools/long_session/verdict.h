#pragma once

#include "leak_check.h"
#include "play_driver.h"

#include <vector>

// The end of a session that played to its time: every problem the game gave
// it, then one line of verdict, and the exit status that goes with it
// (exit_status.h). A leak report outweighs everything; a session that lost
// its way outweighs its problems; a leak check that could not run fails only
// a session that had nothing else to report, and is named then.
int Verdict(const std::vector<PlayDriver::ProblemNote>& problems, bool lostItsWay, LeakCheck::Result leaks);
