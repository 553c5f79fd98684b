/*
 * Reads shipped mission content as the tests need it. Mission files are split into key and value
 * pairs, scripts are walked command by command under their trigger, and tutorial texts are cut at
 * ">" words. Mission files and tutorial texts are read directly, while scripts go through the
 * game's Parser. LoadBattle hands a mission to Game::LoadMap with two fresh decks, and ReadPngSize
 * takes a picture's size from its header bytes.
 */
#include "mission_texts.h"

#include "game/deck.h"
#include "game/game.h"
#include "support/test_paths.h"
#include "utils/parser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string MissionFile::Get(const std::string& key) const
{
    for (const auto& line : mLines)
    {
        // The first matching line wins, so a key written twice keeps its first value, and a key
        // with an empty value looks the same as a missing one.
        if (line.first == key)
            return line.second;
    }
    return std::string();
}

std::vector<MissionFile> ReadMissionFiles(const std::string& kind)
{
    std::vector<MissionFile> missions;
    for (const auto& entry : std::filesystem::directory_iterator(TestPaths::Source("data/missions/" + kind)))
    {
        if (entry.path().extension() != ".mis")
            continue;
        MissionFile mission;
        mission.mStem = entry.path().stem().string();
        // The folder is read from the source tree, but mPath stays relative, in the form the game
        // names it.
        mission.mPath = "data/missions/" + kind + "/" + entry.path().filename().string();
        std::istringstream lines(TestPaths::ReadWholeFile(entry.path().string()));
        std::string line;
        while (std::getline(lines, line))
        {
            // Splitting at the first '=' lets a value hold '=': "a=b=c" gives key "a" and value
            // "b=c". Lines without '=' are dropped.
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                mission.mLines.emplace_back(line.substr(0, equals), line.substr(equals + 1));
        }
        missions.push_back(mission);
    }
    // directory_iterator gives no fixed order, so sorting by path makes the result repeatable.
    std::sort(missions.begin(), missions.end(),
              [](const MissionFile& a, const MissionFile& b) { return a.mPath < b.mPath; });
    return missions;
}

std::vector<ScriptLine> ReadScriptLines(const std::string& path, bool& ok)
{
    // The grammar of the game's script reader: "trigger" and a name open a
    // command list; each command is a keyword and its arguments.
    std::vector<ScriptLine> lines;
    Parser parser(path);
    std::string trigger;
    ok = false;
    for (;;)
    {
        if (parser.Error())
            return lines;
        const std::string word = parser.ReadString();
        // Only an empty word read at end of file counts as a clean end; that is the one place ok
        // becomes true.
        if (word.empty() && parser.EndOfFile())
        {
            ok = true;
            return lines;
        }
        if (word == "trigger")
        {
            // The trigger names every following command until the next "trigger".
            trigger = parser.ReadString();
            continue;
        }
        ScriptLine line{trigger, word, {}};
        if (word == "say")
        {
            line.mArguments.push_back(parser.ReadString());
            line.mArguments.push_back(parser.ReadQuotedString());
        }
        else if (word == "give-card")
        {
            line.mArguments.push_back(parser.ReadQuotedString());
        }
        else if (word == "set-turn-limit")
        {
            line.mArguments.push_back(std::to_string(parser.ReadInt()));
        }
        else if (word == "scroll-to")
        {
            line.mArguments.push_back(std::to_string(parser.ReadInt()));
            line.mArguments.push_back(std::to_string(parser.ReadInt()));
        }
        else if (word != "end-dialog" && word != "set-user-wins" && word != "set-user-loses")
        {
            // An unknown keyword stops reading with ok false and returns the commands read so far.
            return lines;
        }
        lines.push_back(line);
    }
}

std::vector<std::string> ReadTutorialSections(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> sections(1);
    std::string word;
    while (file >> word)
    {
        if (word == ">")
            sections.emplace_back();
        else
            sections.back() += (sections.back().empty() ? "" : " ") + word;
    }
    sections.erase(std::remove(sections.begin(), sections.end(), std::string()), sections.end());
    return sections;
}

std::unique_ptr<Game> LoadBattle(const MissionInfo& mission)
{
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    return std::unique_ptr<Game>(Game::LoadMap(&mission, types, decks, GameOptions(), nullptr));
}

bool ReadPngSize(const std::string& path, int& width, int& height)
{
    const std::string bytes = TestPaths::ReadWholeFile(path);
    // Width and height sit at bytes 16 to 23 of the IHDR chunk, so at least 24 bytes are needed.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    auto word = [&bytes](size_t at) {
        // Reads a big-endian 32-bit word: bytes 00 00 01 40 give 320.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    width = static_cast<int>(word(16));
    height = static_cast<int>(word(20));
    return true;
}
