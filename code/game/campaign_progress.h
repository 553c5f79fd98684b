#pragma once

#include "data_stream/data_stream.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Card;
class MissionInfo;

// The best number of stars earned in one campaign mission; 0 means never won.
class MissionProgress
{
public:
    // The most one mission can earn: speed (up to 3) and technique (up to
    // 2). The campaign map's flags have room for no more.
    static const int MAX_STARS = 5;

    MissionProgress();

    int GetStars() const { return mStars; }
    void SetStars(int stars) { mStars = stars; }

    void ReadOrWrite(DataStream::Op op, DataStream& stream);

private:
    int mStars;
};

// The whole persistent state of one campaign: the commander, the missions
// with their stars and which of them are open, the cards won and those taken
// into battle, the rank and the number of deck slots.
class CampaignProgress
{
public:
    typedef int CampaignRank;
    static const int CAMPAIGN_RANK_COUNT = 20;

    static const char* const CAMPAIGN_MISSION_FOLDER; // "data/missions/campaign/"
    static const char* const CAMPAIGN_SAVE_FOLDER;    // "data/savegames/campaign/"

    CampaignProgress(const std::string& playerName, const std::string& fileName);
    CampaignProgress(DataStream& stream, const std::string& fileName, bool& ok);
    ~CampaignProgress();

    // A new campaign whose save file is the first unused name in the campaign
    // save folder; nothing is written until it is saved.
    static CampaignProgress* StartNew(const std::string& playerName);
    static CampaignProgress* Load(DataStream& stream, const std::string& fileName);
    void Save(DataStream& stream) const;

    const std::string& GetPlayerName() const { return mPlayerName; }
    const std::string& GetFileName() const { return mFileName; }

    int GetMissionCount() const;
    MissionInfo* GetMissionInfo(int index) const;
    int GetUnlockedMissionCount() const;
    const MissionInfo* GetUnlockedMissionInfo(int index) const;

    // Makes a 0-star record for a name that has none yet.
    MissionProgress* GetMissionProgress(const std::string& missionName);
    int GetTotalStars() const;

    void DetermineUnlockedMissions();
    // Takes every rank that the stars have passed, each with its reward card
    // and deck slots; true when the rank changed. Never lowers the rank.
    bool DetermineRank();
    void UnlockAll();

    int GetCardCount() const;
    Card* GetCard(int index) const;
    // Takes ownership; the card starts outside the deck.
    void AddCard(Card* card);
    bool IsCardInDeck(int index) const;
    // Selecting does nothing while the deck is full.
    void SetCardInDeck(int index, bool inDeck);
    int GetCurrentDeckSize() const;
    int GetMaxDeckSize() const { return mMaxDeckSize; }

    CampaignRank GetCampaignRank() const { return mCampaignRank; }
    int GetTotalStarsRequiredForRank(CampaignRank rank) const;
    const char* GetCampaignRankString(CampaignRank rank) const;
    const char* GetCampaignRankRewardCard(CampaignRank rank) const;
    int GetCampaignRankRewardSlot(CampaignRank rank) const;

private:
    CampaignProgress(const CampaignProgress&) = delete;
    CampaignProgress& operator=(const CampaignProgress&) = delete;

    bool Read(DataStream& stream);
    void LoadMissionInfos();
    bool IsUnlocked(const MissionInfo* missionInfo) const;

    std::string mPlayerName;
    std::string mFileName;
    std::vector<std::unique_ptr<MissionInfo> > mMissionInfos;
    std::map<std::string, MissionInfo*> mMissionInfoMap;
    std::vector<const MissionInfo*> mUnlockedMissionInfos;
    std::map<std::string, std::unique_ptr<MissionProgress> > mMissionProgressMap;
    std::vector<std::unique_ptr<Card> > mCards;
    std::vector<bool> mCardInDeck;
    CampaignRank mCampaignRank;
    int mMaxDeckSize;
};
