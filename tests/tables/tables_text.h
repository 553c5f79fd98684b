#pragma once

#include "game/game_tables.h"

#include <functional>
#include <string>

// Builds tables files in the game's layout, so that a test can state the
// values it wants instead of shipping a 3,375-token fixture for each case.
namespace TablesText
{
    // Which value goes where: the table (1, 2 or 3), the stat, and the two
    // indexes of that table (unit type, then target type or terrain; the
    // second is 0 for table 1).
    typedef std::function<int(int table, int stat, int first, int second)> ValueFunction;

    // Every label and header is one word; labelOf may rename the row labels
    // (it gets the unit type and the usual label).
    std::string Make(const ValueFunction& valueOf,
                     const std::function<std::string(int, const std::string&)>& labelOf = nullptr);

    // A value that tells exactly where it was read from, so that any mix-up
    // of order or index shows.
    int PositionCode(int table, int stat, int first, int second);
    // The same brought into the column's range, for tables that the game is
    // to take (GameTables::CreateSingleton): the wide columns still tell
    // every position apart, and neighbouring stats differ in the narrow ones.
    int FittedPositionCode(int table, int stat, int first, int second);

    // Writes the text to a new scratch file and gives its path.
    std::string WriteScratch(const std::string& testName, const std::string& text);
}
