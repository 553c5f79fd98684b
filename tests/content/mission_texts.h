#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class Game;
class MissionInfo;

// The shipped tutorial and campaign missions read as their authors wrote
// them: the raw keys of each mission file (whether a value was written or
// left to its default) and every command of its script with the trigger it
// belongs to. The game's own readers keep none of this (a script cannot
// list its trigger names), and a misspelt trigger is silently ignored
// there; these tests read the files themselves to catch such slips.

struct MissionFile
{
    // As the game names it: "data/missions/<kind>/<stem>.mis".
    std::string mPath;
    std::string mStem;
    // Each line split at its first '=', in file order.
    std::vector<std::pair<std::string, std::string>> mLines;

    // The value of a key, or the empty string.
    std::string Get(const std::string& key) const;
};

// The missions of data/missions/<kind>/ of the source tree, in path order.
std::vector<MissionFile> ReadMissionFiles(const std::string& kind);

struct ScriptLine
{
    std::string mTrigger;
    std::string mCommand;
    // The command's arguments: the speaker and the text of "say", the card
    // of "give-card", the number of "set-turn-limit", x and y of "scroll-to".
    std::vector<std::string> mArguments;
};

// Every command of a script file in file order; `ok` is false when the
// file does not read as a script (the game refuses such a file too).
std::vector<ScriptLine> ReadScriptLines(const std::string& path, bool& ok);

// The sections of a tutorial text: runs of words between words that are
// exactly ">", each joined by single blanks, empty ones left out.
std::vector<std::string> ReadTutorialSections(const std::string& path);

// The mission's match as a battle starts it, the allies a local player and
// the axis the computer; null when it does not load. The working folder
// must be the game's.
std::unique_ptr<Game> LoadBattle(const MissionInfo& mission);

// A PNG picture's size from its header; false when the file is no PNG.
bool ReadPngSize(const std::string& path, int& width, int& height);
