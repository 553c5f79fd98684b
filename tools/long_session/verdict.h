#pragma once

#include "leak_check.h"
#include "problem_note.h"

#include <ostream>
#include <vector>

// What a session that played to its time brings to its end.
struct SessionRecord
{
    // The time it was given to play.
    long seconds;
    std::vector<ProblemNote> problems;
    // It put up a main menu by hand (MenuWalks::LostItsWay).
    bool lostItsWay;
    LeakCheck::Result leaks;
};

// The end of such a session: every problem the game gave it, then one line
// of verdict, the last of the output, and the exit status that goes with
// it (exit_status.h). A leak report outweighs everything; a session that
// lost its way outweighs its problems; a leak check that did not look for
// leaks fails only a session that had nothing else to report, and is named
// alongside whatever else failed it.
int Verdict(const SessionRecord& record, std::ostream& out);
