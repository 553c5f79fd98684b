/*
 * Builds the text of a tables file from a callback that gives each cell's value. The text starts
 * with a header line and table 1, one row per unit type. It then has each table-2 stat as a
 * unit-by-unit grid and each table-3 stat as a unit-by-terrain grid. PositionCode and
 * FittedPositionCode give a value tied to a cell's place, the second folded into the stat's
 * allowed range. WriteScratch stores the text under a per-test scratch folder and returns the path
 * to load.
 */
#include "tables/tables_text.h"

#include "support/test_paths.h"

#include <cstdint>
#include <sstream>

namespace TablesText
{
    namespace
    {
        // Indexed by unit type number, used both for default row labels and for table-2 column
        // headers.
        const char* const UNIT_LABELS[UNIT_TYPE_COUNT] = {
            "Infantry", "Tank", "Artillery", "Sniper", "Truck", "Flamethrower", "Zeppelin",
            "Fighter", "Anti-Air", "Battleship", "Cruiser", "Torpedo-Boat", "Trans.Ship",
            "Bomber", "Machine-Gun",
        };
    }

    std::string Make(const ValueFunction& valueOf,
                     const std::function<std::string(int, const std::string&)>& labelOf)
    {
        // When labelOf is set, it receives the type and its default label and returns the row
        // label to write.
        auto label = [&](int type) {
            return labelOf ? labelOf(type, UNIT_LABELS[type]) : std::string(UNIT_LABELS[type]);
        };
        std::ostringstream out;
        // One "Head<n>" word per table-1 stat.
        for (int stat = 0; stat < GameTables::STAT1_COUNT; ++stat)
        {
            out << "Head" << stat << ' ';
        }
        out << '\n';
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            out << label(type);
            for (int stat = 0; stat < GameTables::STAT1_COUNT; ++stat)
            {
                // Table-1 cells have no second key, so 0 is passed.
                out << ' ' << valueOf(1, stat, type, 0);
            }
            out << '\n';
        }
        for (int stat = 0; stat < GameTables::STAT2_COUNT; ++stat)
        {
            out << "\nTable2Stat" << stat;
            for (int target = 0; target < UNIT_TYPE_COUNT; ++target)
            {
                // Column headers use UNIT_LABELS directly, so labelOf changes only row labels.
                out << ' ' << UNIT_LABELS[target];
            }
            out << '\n';
            for (int actor = 0; actor < UNIT_TYPE_COUNT; ++actor)
            {
                out << label(actor);
                for (int target = 0; target < UNIT_TYPE_COUNT; ++target)
                {
                    out << ' ' << valueOf(2, stat, actor, target);
                }
                out << '\n';
            }
        }
        for (int stat = 0; stat < GameTables::STAT3_COUNT; ++stat)
        {
            out << "\nTable3Stat" << stat;
            for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
            {
                out << " Terrain" << terrain;
            }
            out << '\n';
            for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
            {
                out << label(type);
                for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
                {
                    out << ' ' << valueOf(3, stat, type, terrain);
                }
                out << '\n';
            }
        }
        return out.str();
    }

    int PositionCode(int table, int stat, int first, int second)
    {
        // For example, table 2, stat 3, first 4, second 5 gives 2030405. Codes stay distinct only
        // while stat, first and second are below 100.
        return table * 1000000 + stat * 10000 + first * 100 + second;
    }

    int FittedPositionCode(int table, int stat, int first, int second)
    {
        GameTables::Range range = {0, 0};
        switch (table)
        {
        case 1: range = GameTables::GetRange(static_cast<GameTables::Stat1>(stat)); break;
        case 2: range = GameTables::GetRange(static_cast<GameTables::Stat2>(stat)); break;
        default: range = GameTables::GetRange(static_cast<GameTables::Stat3>(stat)); break;
        }
        // Computed in 64 bits because maximum minus minimum plus 1 can exceed int for a wide
        // range. For example, a range of -5 to 5 has width 11, and code 2030405 % 11 = 3 gives -5
        // + 3 = -2.
        const int64_t width = static_cast<int64_t>(range.maximum) - range.minimum + 1;
        return static_cast<int>(range.minimum + PositionCode(table, stat, first, second) % width);
    }

    std::string WriteScratch(const std::string& testName, const std::string& text)
    {
        // Each test name gets its own folder, so tests do not overwrite each other's file.
        const std::string path = TestPaths::MakeScratchFolder(testName) + "/tables.txt";
        TestPaths::WriteWholeFile(path, text);
        return path;
    }
}
