#pragma once

#include <string>

class DataStream;

// The three texts at the head of a save file that the save list shows:
// title, mission name and game type. The list opens every file of a save
// folder, whatever it holds, so its reader refuses a text longer than any
// the game writes before allocating it: a damaged or foreign file is then
// listed without texts instead of costing memory or showing a wall of bytes.
class SaveGameHeader
{
public:
    // Longer than any title that fits the title field, any mission name and
    // any game type.
    static const int MAX_TEXT_LENGTH = 256;

    // False, with all three texts empty, when the file cannot be opened or
    // its head is cut short or holds a text length out of bounds.
    bool Read(const std::string& path);
    bool Read(DataStream& stream);

    const std::string& GetTitle() const { return mTitle; }
    const std::string& GetMissionName() const { return mMissionName; }
    const std::string& GetGameType() const { return mGameType; }

private:
    bool ReadText(DataStream& stream, std::string& text);

    std::string mTitle;
    std::string mMissionName;
    std::string mGameType;
};
