/*
 * Reads the three length-prefixed texts of a save head, stopping at the first bad one and leaving
 * all three empty on failure.
 */
#include "game/save_game_header.h"

#include "data_stream/file_data_stream.h"

bool SaveGameHeader::Read(const std::string& path)
{
    FileDataStream stream(DataStream::READ, path);
    return Read(stream);
}

bool SaveGameHeader::Read(DataStream& stream)
{
    if (stream.IsGood() && ReadText(stream, mTitle) && ReadText(stream, mMissionName) &&
        ReadText(stream, mGameType))
        return true;
    mTitle.clear();
    mMissionName.clear();
    mGameType.clear();
    return false;
}

bool SaveGameHeader::ReadText(DataStream& stream, std::string& text)
{
    // Starts at -1 so that a length never filled fails the bound check.
    int length = -1;
    stream.Read(&length);
    if (!stream.IsGood() || stream.HadShortRead() || length < 0 || length > MAX_TEXT_LENGTH)
        return false;
    // Sized first so the text is read straight into the string; an empty text reads nothing.
    text.assign(static_cast<size_t>(length), '\0');
    if (length > 0)
        stream.Read(&text[0], length);
    return stream.IsGood() && !stream.HadShortRead();
}
