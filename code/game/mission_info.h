#pragma once

#include "data_stream/data_stream.h"
#include "game/game_types.h"

#include <string>
#include <vector>

// The music of a mission whose file names none.
extern const char* const DEFAULT_MUSIC;

enum MissionType : int32_t
{
    MISSION_TYPE_CAMPAIGN = 0,
    MISSION_TYPE_VERSUS = 1,
    MISSION_TYPE_TUTORIAL = 2,
    MISSION_TYPE_COUNT
};

// One mission's description: its kind, texts, map and script files, rules
// and campaign-map place. Read from a key=value ".mis" file, and stored in
// save games and the network start in a binary form.
class MissionInfo
{
public:
    // The binary form may announce at most this many unlock names; more
    // means the data is damaged (missions unlock a handful of others).
    static const int MAX_UNLOCKS = 256;
    // The campaign map's picture fills one screen. A mission's flag is
    // centred on its position, which lies on the map so that the flag can
    // be clicked.
    static const int CAMPAIGN_MAP_WIDTH = 1024;
    static const int CAMPAIGN_MAP_HEIGHT = 768;

    // Reads a ".mis" file. ok is false when it cannot be opened, the fields
    // then keeping their defaults, or when a number lies beyond what any
    // mission means (money, turns, ratio, flag; MatchBounds). Keys not given
    // keep their defaults.
    MissionInfo(const std::string& misPath, bool& ok);
    // Null when the file cannot be opened.
    static MissionInfo* LoadFromMisFile(const std::string& misPath);

    // Reads the binary form. ok is false when the stream failed, ran short
    // or held values that no writer produces.
    MissionInfo(DataStream& stream, bool& ok);
    // Null when the binary form could not be read.
    static MissionInfo* Load(DataStream& stream);
    void Save(DataStream& stream);

    // The one body behind Load and Save. A damaged value read (a type or a
    // number out of range) puts the stream into its failed state, and so does writing more unlocks than
    // MAX_UNLOCKS, which no reader would take back.
    void ReadOrWrite(DataStream::Op op, DataStream& stream);

    MissionType GetType() const { return mType; }
    int GetMissionNumber() const { return mMissionNumber; }
    const std::string& GetName() const { return mName; }
    const std::string& GetDescription() const { return mDescription; }
    const std::string& GetMapFileName() const { return mMapFileName; }
    const std::string& GetScriptFileName() const { return mScriptFileName; }
    const std::string& GetTutorialFileName() const { return mTutorialFileName; }
    const std::string& GetStory() const { return mStory; }
    const std::string& GetMusicFilename() const { return mMusicFilename; }
    int GetTurnLimit() const { return mTurnLimit; }
    bool GetFogOfWar() const { return mFogOfWar != 0; }
    // Team 0 or 1.
    int GetStartingMoney(Team team) const;
    int GetTurnsForMaxSpeedStars() const { return mTurnsForMaxSpeedStars; }
    int GetRatioForMaxTechniqueStars() const { return mRatioForMaxTechniqueStars; }
    bool GetStartsUnlocked() const { return mStartsUnlocked != 0; }
    int GetFlagX() const { return mFlagX; }
    int GetFlagY() const { return mFlagY; }
    int GetUnlocksCount() const { return static_cast<int>(mUnlocks.size()); }
    // 0 <= index < GetUnlocksCount().
    const std::string& GetUnlock(int index) const;

    // A mission script may change the limit during a match, within the
    // range the readers take (the script's reader keeps to it).
    void SetTurnLimit(int turnLimit) { mTurnLimit = turnLimit; }

private:
    void SetDefaults();
    // The numbers within the ranges that the match's sums rely on.
    bool HasNumbersInRange() const;

    MissionType mType;
    int mMissionNumber;
    std::string mName;
    std::string mDescription;
    std::string mMapFileName;
    std::string mScriptFileName;
    std::string mTutorialFileName;
    int mTurnLimit;
    int mFogOfWar;
    int mStartingMoney[TEAM_COUNT];
    int mTurnsForMaxSpeedStars;
    int mRatioForMaxTechniqueStars;
    int mStartsUnlocked;
    std::vector<std::string> mUnlocks;
    int mFlagX;
    int mFlagY;
    std::string mStory;
    std::string mMusicFilename;
};

// Mission lists are ordered by number, then by name byte by byte.
bool MissionInfoLessThanFunc(const MissionInfo* a, const MissionInfo* b);
