/*
 * Builds a MissionInfo from a key=value mission file or from its binary form, and writes that form
 * back through the same ReadOrWrite, so both directions share one field order. Both constructors
 * set defaults first; the file path cuts texts at a zero byte and splits the unlock list. Both
 * paths end by checking the numbers against MatchBounds and the campaign map. The static loaders
 * delete a half-built object and return null when ok is false.
 */
#include "game/mission_info.h"

#include "game/match_bounds.h"
#include "utils/assert.h"
#include "utils/config_file.h"

const char* const DEFAULT_MUSIC = "british.mp3";

namespace
{
    // Only exact, case-sensitive matches count; any other text, empty or misspelt, gives a versus
    // mission.
    MissionType ParseType(const std::string& text)
    {
        if (text == "campaign")
            return MISSION_TYPE_CAMPAIGN;
        if (text == "tutorial")
            return MISSION_TYPE_TUTORIAL;
        return MISSION_TYPE_VERSUS;
    }

    // A zero byte would not survive the binary form (strings read back cut
    // at it), so a saved match would name a different mission than the file
    // does; the text is cut there from the start.
    std::string CutAtZeroByte(const std::string& text)
    {
        // With no zero byte, find gives npos and substr keeps the whole text.
        return text.substr(0, text.find('\0'));
    }

    // A missing key leaves out as SetDefaults set it.
    void ReadText(const ConfigFile& file, const char* key, std::string& out)
    {
        if (file.HasVariable(key))
            out = CutAtZeroByte(file.GetString(key));
    }

    // Every comma ends an entry, even an empty one; the text after the last
    // comma counts only when it is not empty. Blanks belong to the names.
    std::vector<std::string> SplitUnlocks(const std::string& text)
    {
        // For example "a,,b," gives "a", "" and "b"; "a,b" gives "a" and "b"; an empty text gives
        // none.
        std::vector<std::string> unlocks;
        std::string entry;
        for (char c : text)
        {
            if (c == ',')
            {
                unlocks.push_back(entry);
                entry.clear();
            }
            else
            {
                entry += c;
            }
        }
        if (!entry.empty())
            unlocks.push_back(entry);
        return unlocks;
    }
}

MissionInfo::MissionInfo(const std::string& misPath, bool& ok)
{
    // Defaults come first, so a file that cannot be opened or that omits keys still leaves every
    // field set.
    SetDefaults();
    bool opened = false;
    ConfigFile file(misPath, opened);
    ok = opened;
    if (!opened)
        return;

    if (file.HasVariable("type"))
        mType = ParseType(file.GetString("type"));
    file.GetInt("mission_number", mMissionNumber);
    ReadText(file, "name", mName);
    ReadText(file, "description", mDescription);
    ReadText(file, "map", mMapFileName);
    ReadText(file, "script", mScriptFileName);
    ReadText(file, "tutorial", mTutorialFileName);
    file.GetInt("turn_limit", mTurnLimit);
    file.GetInt("fog_of_war", mFogOfWar);
    file.GetInt("starting_money_allies", mStartingMoney[TEAM_ALLIES]);
    file.GetInt("starting_money_axis", mStartingMoney[TEAM_AXIS]);
    file.GetInt("turns_for_max_speed_stars", mTurnsForMaxSpeedStars);
    file.GetInt("ratio_for_max_technique_stars", mRatioForMaxTechniqueStars);
    file.GetInt("starts_unlocked", mStartsUnlocked);
    file.GetInt("flag_x", mFlagX);
    file.GetInt("flag_y", mFlagY);
    ReadText(file, "story", mStory);
    ReadText(file, "music", mMusicFilename);
    if (file.HasVariable("unlocks"))
        mUnlocks = SplitUnlocks(CutAtZeroByte(file.GetString("unlocks")));
    // A number no mission means is a damaged or mistyped file: it is left
    // out like one that cannot be read.
    ok = HasNumbersInRange();
}

MissionInfo* MissionInfo::LoadFromMisFile(const std::string& misPath)
{
    bool ok = false;
    // The constructor sets ok; on false the object is deleted here, so callers see only null or a
    // checked mission.
    MissionInfo* missionInfo = new MissionInfo(misPath, ok);
    if (!ok)
    {
        delete missionInfo;
        return nullptr;
    }
    return missionInfo;
}

MissionInfo::MissionInfo(DataStream& stream, bool& ok)
{
    SetDefaults();
    ReadOrWrite(DataStream::READ, stream);
    // A short read counts as failure even when the stream still reports good, so a cut-off form
    // never yields a mission.
    ok = stream.IsGood() && !stream.HadShortRead();
}

MissionInfo* MissionInfo::Load(DataStream& stream)
{
    bool ok = false;
    MissionInfo* missionInfo = new MissionInfo(stream, ok);
    if (!ok)
    {
        delete missionInfo;
        return nullptr;
    }
    return missionInfo;
}

void MissionInfo::Save(DataStream& stream)
{
    ReadOrWrite(DataStream::WRITE, stream);
}

void MissionInfo::ReadOrWrite(DataStream::Op op, DataStream& stream)
{
    stream.ReadOrWriteEnum(op, &mType);
    // MissionType is based on int32_t, so a damaged stream can give any value; it is refused
    // before any other field is read.
    if (op == DataStream::READ && (mType < 0 || mType >= MISSION_TYPE_COUNT))
    {
        stream.Fail();
        return;
    }
    stream.ReadOrWrite(op, &mMissionNumber);
    stream.ReadOrWrite(op, &mName);
    stream.ReadOrWrite(op, &mDescription);
    stream.ReadOrWrite(op, &mMapFileName);
    stream.ReadOrWrite(op, &mScriptFileName);
    stream.ReadOrWrite(op, &mTutorialFileName);
    stream.ReadOrWrite(op, &mTurnLimit);
    stream.ReadOrWrite(op, &mFogOfWar);
    stream.ReadOrWrite(op, &mStartingMoney[TEAM_ALLIES]);
    stream.ReadOrWrite(op, &mStartingMoney[TEAM_AXIS]);
    stream.ReadOrWrite(op, &mTurnsForMaxSpeedStars);
    stream.ReadOrWrite(op, &mRatioForMaxTechniqueStars);
    stream.ReadOrWrite(op, &mStartsUnlocked);
    stream.ReadOrWrite(op, &mFlagX);
    stream.ReadOrWrite(op, &mFlagY);
    stream.ReadOrWrite(op, &mStory);
    stream.ReadOrWrite(op, &mMusicFilename);
    // The numbers are checked before the unlock list is read, so a mission with bad ranges never
    // allocates its list.
    if (op == DataStream::READ && !HasNumbersInRange())
    {
        stream.Fail();
        return;
    }

    if (op == DataStream::WRITE && mUnlocks.size() > static_cast<size_t>(MAX_UNLOCKS))
    {
        // A mission file may list more, but every reader would refuse the
        // list: fail the save now rather than write a file that cannot be
        // loaded back.
        stream.Fail();
        return;
    }
    // On write the count is the list size, at most MAX_UNLOCKS after the check above; on read the
    // stream overwrites it.
    int count = static_cast<int>(mUnlocks.size());
    stream.ReadOrWrite(op, &count);
    if (op == DataStream::READ)
    {
        // The list is emptied on any bad outcome; only an out-of-range count fails the stream
        // here, while a stream already failed or short keeps its own state.
        if (count < 0 || count > MAX_UNLOCKS || !stream.IsGood() || stream.HadShortRead())
        {
            mUnlocks.clear();
            if (count < 0 || count > MAX_UNLOCKS)
                stream.Fail();
            return;
        }
        // The checked count bounds the allocation; the loop below then fills each empty entry on
        // load, or writes each name on save.
        mUnlocks.assign(static_cast<size_t>(count), std::string());
    }
    for (std::string& unlock : mUnlocks)
        stream.ReadOrWrite(op, &unlock);
}

int MissionInfo::GetStartingMoney(Team team) const
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    return mStartingMoney[team];
}

const std::string& MissionInfo::GetUnlock(int index) const
{
    ASSERT(index >= 0 && index < GetUnlocksCount());
    return mUnlocks[static_cast<size_t>(index)];
}

// Every check is inclusive: for example the flag needs x from 0 to 1023 and y from 0 to 767, and
// the turn limit lies between -999,999 and 999,999.
bool MissionInfo::HasNumbersInRange() const
{
    using MatchBounds::IsWithin;
    // A limit of 0 or below means none.
    return IsWithin(mTurnLimit, -MatchBounds::MAX_TURN_LIMIT, MatchBounds::MAX_TURN_LIMIT) &&
           IsWithin(mStartingMoney[TEAM_ALLIES], 0, MatchBounds::MAX_MONEY) &&
           IsWithin(mStartingMoney[TEAM_AXIS], 0, MatchBounds::MAX_MONEY) &&
           IsWithin(mTurnsForMaxSpeedStars, 0, MatchBounds::MAX_TURN) &&
           IsWithin(mRatioForMaxTechniqueStars, 0, MatchBounds::MAX_TECHNIQUE_RATIO) &&
           IsWithin(mFlagX, 0, CAMPAIGN_MAP_WIDTH - 1) && IsWithin(mFlagY, 0, CAMPAIGN_MAP_HEIGHT - 1);
}

// Fields a file does not give keep these values; the description and the music are the only
// non-empty texts.
void MissionInfo::SetDefaults()
{
    mType = MISSION_TYPE_VERSUS;
    mMissionNumber = 0;
    mName.clear();
    mDescription = "Destroy all enemy units, or capture their capital city.";
    mMapFileName.clear();
    mScriptFileName.clear();
    mTutorialFileName.clear();
    mTurnLimit = 0;
    mFogOfWar = 0;
    mStartingMoney[TEAM_ALLIES] = 0;
    mStartingMoney[TEAM_AXIS] = 0;
    mTurnsForMaxSpeedStars = 0;
    mRatioForMaxTechniqueStars = 0;
    mStartsUnlocked = 0;
    mUnlocks.clear();
    mFlagX = 0;
    mFlagY = 0;
    mStory.clear();
    mMusicFilename = DEFAULT_MUSIC;
}

// Numbers decide first, so 2 sorts after 1 whatever the names; equal numbers fall back to
// std::string's operator< on the names.
bool MissionInfoLessThanFunc(const MissionInfo* a, const MissionInfo* b)
{
    if (a->GetMissionNumber() != b->GetMissionNumber())
        return a->GetMissionNumber() < b->GetMissionNumber();
    return a->GetName() < b->GetName();
}
