#pragma once

#include <map>
#include <ostream>
#include <string>

// What a long session has played so far, counted by kind ("lessons",
// "missions", "saves", ...), and which missions it has started, by name:
// the record printed at the end, so that a quiet run still tells what it
// went through.
class Tally
{
public:
    void Count(const std::string& what, int by = 1) { mCounts[what] += by; }
    void Mission(const std::string& name) { ++mMissions[name]; }

    void Print(std::ostream& out) const
    {
        for (const auto& entry : mCounts)
            out << "  " << entry.first << ": " << entry.second << "\n";
        out << "  missions by name:";
        for (const auto& entry : mMissions)
            out << " " << entry.first << " x" << entry.second << ";";
        out << "\n";
    }

private:
    std::map<std::string, int> mCounts;
    std::map<std::string, int> mMissions;
};
