#pragma once

#include "rule_statements.h"

#include <string>

// What the game holds for each rule that a text may state: the unit tables
// (data/tables.txt as the game reads them), the building points of the map
// and, for what no table holds, a small match that shows it.
class RulesOfTheGame
{
public:
    RulesOfTheGame();

    // Empty when the game agrees with the statement, otherwise what it holds.
    std::string WhyUntrue(const RuleStatement& statement) const;

    // The farthest a unit on open ground sees into a forest, measured in a
    // match with the fog of war on; -1 when the match does not start.
    int GetForestSight() const { return mForestSight; }

private:
    int mForestSight;
};
