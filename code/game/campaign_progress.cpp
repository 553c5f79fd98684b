/*
 * Holds one player's campaign: stars per mission name, owned cards with a parallel in-deck flag,
 * the rank and the deck's slot count. Mission infos are listed from the campaign folder and
 * sorted, and the unlocked list is derived from them and the stars, so DetermineUnlockedMissions
 * must run again after stars change. Read checks a save's counts, ranges and deck size in the
 * order Save writes them, and rejects the whole file when any check fails. DetermineRank walks the
 * rank table, granting each newly reached rank's card and slots.
 */
#include "game/campaign_progress.h"

#include "cross_platform/find_files.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "utils/assert.h"

#include <algorithm>

namespace
{
    struct RankInfo
    {
        int starsRequired;
        const char* title;
        const char* rewardCard; // empty for none
        int rewardSlots;
    };

    // Indexed by rank number, with the stars required rising with the index. On reaching a rank,
    // its card, when not empty, joins the collection and its slots are added to the deck's
    // maximum.
    const RankInfo RANKS[CampaignProgress::CAMPAIGN_RANK_COUNT] = {
        {0, "Rank 1", "", 0},
        {5, "Rank 2", "Medic", 0},
        {10, "Rank 3", "Mud", 1},
        {15, "Rank 4", "Mechanic", 0},
        {20, "Rank 5", "Lift Fog", 0},
        {25, "Rank 6", "Funds ($5,000)", 0},
        {30, "Rank 7", "Blitz", 1},
        {35, "Rank 8", "+Cufflinks", 0},
        {40, "Rank 9", "Reload", 0},
        {45, "Rank 10", "Reinforcements", 0},
        {50, "Rank 11", "Funds ($5,000)", 1},
        {60, "Rank 12", "Double Damage", 0},
        {70, "Rank 13", "Fortify", 0},
        {80, "Rank 14", "Funds ($10,000)", 0},
        {90, "Rank 15", "Mechanic", 1},
        {100, "Rank 16", "+Dapper Pose", 1},
        {110, "Rank 17", "+Gilt Cane", 1},
        {120, "Rank 18", "+Monocle", 1},
        {130, "Rank 19", "+Mustache Wax", 0},
        {140, "Corvellan", "", 0},
    };

    const RankInfo& GetRankInfo(CampaignProgress::CampaignRank rank)
    {
        ASSERT(rank >= 0 && rank < CampaignProgress::CAMPAIGN_RANK_COUNT);
        return RANKS[rank];
    }

    const int NEW_CAMPAIGN_DECK_SLOTS = 1;

    // A campaign's deck gains slots only with its ranks.
    int GetMostDeckSlots()
    {
        // One starting slot plus every rank's reward slots: 1 + 7 = 8, the most slots a read save
        // may claim.
        int slots = NEW_CAMPAIGN_DECK_SLOTS;
        for (const RankInfo& rank : RANKS)
            slots += rank.rewardSlots;
        return slots;
    }
}

MissionProgress::MissionProgress() : mStars(0)
{
}

void MissionProgress::ReadOrWrite(DataStream::Op op, DataStream& stream)
{
    // One call serves both load and save, so the two use the same layout.
    stream.ReadOrWrite(op, &mStars);
}

const char* const CampaignProgress::CAMPAIGN_MISSION_FOLDER = "data/missions/campaign/";
const char* const CampaignProgress::CAMPAIGN_SAVE_FOLDER = "data/savegames/campaign/";

// A new campaign starts at rank 0 with one deck slot and no cards.
CampaignProgress::CampaignProgress(const std::string& playerName, const std::string& fileName)
    : mPlayerName(playerName), mFileName(fileName), mCampaignRank(0), mMaxDeckSize(NEW_CAMPAIGN_DECK_SLOTS)
{
    LoadMissionInfos();
}

CampaignProgress::CampaignProgress(DataStream& stream, const std::string& fileName, bool& ok)
    : mFileName(fileName), mCampaignRank(0), mMaxDeckSize(NEW_CAMPAIGN_DECK_SLOTS)
{
    // The constructor cannot fail, so the result of Read comes back through ok.
    ok = Read(stream);
}

CampaignProgress::~CampaignProgress()
{
}

CampaignProgress* CampaignProgress::StartNew(const std::string& playerName)
{
    // Only a free file name in the save folder is picked; nothing is written here.
    return new CampaignProgress(playerName, Game::GetUnusedSaveGameName(CAMPAIGN_SAVE_FOLDER));
}

CampaignProgress* CampaignProgress::Load(DataStream& stream, const std::string& fileName)
{
    bool ok = false;
    CampaignProgress* progress = new CampaignProgress(stream, fileName, ok);
    if (!ok)
    {
        delete progress;
        return nullptr;
    }
    return progress;
}

bool CampaignProgress::Read(DataStream& stream)
{
    // Fields come in the order Save writes them: name, missions, cards, rank, slots. A negative
    // count reads no entries.
    stream.Read(&mPlayerName);

    int missionCount = 0;
    stream.Read(&missionCount);
    for (int i = 0; i < missionCount; ++i)
    {
        std::string missionName;
        stream.Read(&missionName);
        std::unique_ptr<MissionProgress> missionProgress(new MissionProgress());
        missionProgress->ReadOrWrite(DataStream::READ, stream);
        // Stars beyond what a mission can earn are damage: they would
        // overflow the total and overfill the campaign map's flags.
        if (stream.HadShortRead() || missionProgress->GetStars() < 0 ||
            missionProgress->GetStars() > MissionProgress::MAX_STARS)
            return false;
        // A mission named twice rejects the file.
        if (!mMissionProgressMap.emplace(missionName, std::move(missionProgress)).second)
            return false;
    }

    int cardCount = 0;
    stream.Read(&cardCount);
    CardFactory* factory = CardFactory::GetSingleton();
    for (int i = 0; i < cardCount; ++i)
    {
        std::string cardName;
        stream.Read(&cardName);
        // An unknown card name, or no card factory, rejects the file.
        std::unique_ptr<Card> card(factory ? factory->CreateCard(cardName) : nullptr);
        if (!card)
            return false;
        bool inDeck = false;
        stream.Read(&inDeck);
        mCards.push_back(std::move(card));
        mCardInDeck.push_back(inDeck);
    }

    stream.Read(&mCampaignRank);
    stream.Read(&mMaxDeckSize);
    if (mCampaignRank < 0 || mCampaignRank >= CAMPAIGN_RANK_COUNT)
        return false;
    // With the table's most of 8 slots, a save claiming 9 is rejected.
    if (mMaxDeckSize < 0 || mMaxDeckSize > GetMostDeckSlots())
        return false;
    // A deck holding more cards than its slots could never be built again
    // through the deck builder.
    if (GetCurrentDeckSize() > mMaxDeckSize)
        return false;
    // Short reads outside the mission loop are caught only here, after every field has been read.
    if (!stream.IsGood() || stream.HadShortRead())
        return false;

    // Missions are listed only after a good read, so the unlocks follow the stars just read.
    LoadMissionInfos();
    return true;
}

void CampaignProgress::Save(DataStream& stream) const
{
    std::string playerName = mPlayerName;
    stream.Write(&playerName);

    int missionCount = static_cast<int>(mMissionProgressMap.size());
    stream.Write(&missionCount);
    for (const auto& mission : mMissionProgressMap)
    {
        std::string missionName = mission.first;
        stream.Write(&missionName);
        // Entries that GetMissionProgress made for unplayed missions are saved too, with their
        // zero stars.
        mission.second->ReadOrWrite(DataStream::WRITE, stream);
    }

    // Each card is written with its deck flag, as Read expects.
    int cardCount = GetCardCount();
    stream.Write(&cardCount);
    for (int i = 0; i < cardCount; ++i)
    {
        std::string cardName = mCards[i]->GetName();
        stream.Write(&cardName);
        bool inDeck = mCardInDeck[i];
        stream.Write(&inDeck);
    }

    int rank = mCampaignRank;
    stream.Write(&rank);
    int maxDeckSize = mMaxDeckSize;
    stream.Write(&maxDeckSize);
}

void CampaignProgress::LoadMissionInfos()
{
    FindFiles::FileInfo fileInfo;
    bool found = FindFiles::MyFindFirstFile(CAMPAIGN_MISSION_FOLDER, "*.mis", fileInfo);
    for (; found; found = FindFiles::MyFindNextFile(fileInfo))
    {
        if (fileInfo.IsFolder())
            continue;
        // A mission file that cannot be read is left out of the campaign.
        MissionInfo* missionInfo = MissionInfo::LoadFromMisFile(fileInfo.GetName());
        if (!missionInfo)
            continue;
        mMissionInfos.emplace_back(missionInfo);
        // A later mission with the same name replaces the earlier one in the name map, though both
        // stay in the list.
        mMissionInfoMap[missionInfo->GetName()] = missionInfo;
    }
    // Stable, so that two missions of one number and name keep the order in
    // which the folder listed them.
    std::stable_sort(mMissionInfos.begin(), mMissionInfos.end(),
                     [](const std::unique_ptr<MissionInfo>& a, const std::unique_ptr<MissionInfo>& b)
                     { return MissionInfoLessThanFunc(a.get(), b.get()); });
    // Unlocks are worked out afresh after each listing.
    DetermineUnlockedMissions();
}

int CampaignProgress::GetMissionCount() const
{
    return static_cast<int>(mMissionInfos.size());
}

MissionInfo* CampaignProgress::GetMissionInfo(int index) const
{
    return mMissionInfos[index].get();
}

int CampaignProgress::GetUnlockedMissionCount() const
{
    return static_cast<int>(mUnlockedMissionInfos.size());
}

const MissionInfo* CampaignProgress::GetUnlockedMissionInfo(int index) const
{
    return mUnlockedMissionInfos[index];
}

MissionProgress* CampaignProgress::GetMissionProgress(const std::string& missionName)
{
    // operator[] inserts an empty entry for an unknown name, which is then filled, so any name
    // asked for joins the map with zero stars.
    std::unique_ptr<MissionProgress>& missionProgress = mMissionProgressMap[missionName];
    if (!missionProgress)
        missionProgress.reset(new MissionProgress());
    return missionProgress.get();
}

int CampaignProgress::GetTotalStars() const
{
    int total = 0;
    for (const auto& mission : mMissionProgressMap)
        total += mission.second->GetStars();
    return total;
}

bool CampaignProgress::IsUnlocked(const MissionInfo* missionInfo) const
{
    // A linear search over the unlocked list.
    return std::find(mUnlockedMissionInfos.begin(), mUnlockedMissionInfos.end(), missionInfo) !=
           mUnlockedMissionInfos.end();
}

void CampaignProgress::DetermineUnlockedMissions()
{
    mUnlockedMissionInfos.clear();
    for (const std::unique_ptr<MissionInfo>& missionInfo : mMissionInfos)
    {
        const bool won = GetMissionProgress(missionInfo->GetName())->GetStars() >= 1;
        // A mission joins if it starts unlocked or has been won; the IsUnlocked check prevents
        // duplicates, since an earlier mission's unlock list may already have added it.
        if ((missionInfo->GetStartsUnlocked() || won) && !IsUnlocked(missionInfo.get()))
            mUnlockedMissionInfos.push_back(missionInfo.get());
        if (!won)
            continue;
        // Only won missions open others; unlock names with no matching mission are ignored.
        for (int i = 0; i < missionInfo->GetUnlocksCount(); ++i)
        {
            std::map<std::string, MissionInfo*>::const_iterator unlocked =
                mMissionInfoMap.find(missionInfo->GetUnlock(i));
            if (unlocked != mMissionInfoMap.end() && !IsUnlocked(unlocked->second))
                mUnlockedMissionInfos.push_back(unlocked->second);
        }
    }
}

bool CampaignProgress::DetermineRank()
{
    const int totalStars = GetTotalStars();
    bool changed = false;
    // Ranks already held are skipped, so rewards are never given twice and rank 0 is never
    // granted. From rank number 2 with 26 stars, ranks 3 to 5 are granted, bringing Mechanic, Lift
    // Fog and Funds ($5,000) and no extra slots.
    for (CampaignRank rank = 0; rank < CAMPAIGN_RANK_COUNT; ++rank)
    {
        if (totalStars < GetTotalStarsRequiredForRank(rank) || mCampaignRank >= rank)
            continue;
        mCampaignRank = rank;
        const std::string rewardCard = GetCampaignRankRewardCard(rank);
        if (!rewardCard.empty())
        {
            Card* card = CardFactory::GetSingleton()->CreateCard(rewardCard);
            ASSERT(card);
            AddCard(card);
        }
        mMaxDeckSize += GetCampaignRankRewardSlot(rank);
        changed = true;
    }
    return changed;
}

void CampaignProgress::UnlockAll()
{
    // Every listed mission's stars are set to 1, so all count as won; the rank is not recomputed
    // here.
    for (const std::unique_ptr<MissionInfo>& missionInfo : mMissionInfos)
        GetMissionProgress(missionInfo->GetName())->SetStars(1);
    DetermineUnlockedMissions();
}

int CampaignProgress::GetCardCount() const
{
    return static_cast<int>(mCards.size());
}

Card* CampaignProgress::GetCard(int index) const
{
    ASSERT(index >= 0 && index < GetCardCount());
    return mCards[index].get();
}

void CampaignProgress::AddCard(Card* card)
{
    ASSERT(card);
    mCards.emplace_back(card);
    // A new card starts outside the deck.
    mCardInDeck.push_back(false);
}

bool CampaignProgress::IsCardInDeck(int index) const
{
    ASSERT(index >= 0 && index < GetCardCount());
    return mCardInDeck[index];
}

void CampaignProgress::SetCardInDeck(int index, bool inDeck)
{
    // Putting a card into a full deck does nothing; taking one out is always allowed.
    if (inDeck && GetCurrentDeckSize() >= GetMaxDeckSize())
        return;
    ASSERT(index >= 0 && index < GetCardCount());
    mCardInDeck[index] = inDeck;
}

int CampaignProgress::GetCurrentDeckSize() const
{
    // The deck size is the count of set flags.
    return static_cast<int>(std::count(mCardInDeck.begin(), mCardInDeck.end(), true));
}

int CampaignProgress::GetTotalStarsRequiredForRank(CampaignRank rank) const
{
    // These rank lookups all go through GetRankInfo, which asserts that the rank is in range.
    return GetRankInfo(rank).starsRequired;
}

const char* CampaignProgress::GetCampaignRankString(CampaignRank rank) const
{
    return GetRankInfo(rank).title;
}

const char* CampaignProgress::GetCampaignRankRewardCard(CampaignRank rank) const
{
    return GetRankInfo(rank).rewardCard;
}

int CampaignProgress::GetCampaignRankRewardSlot(CampaignRank rank) const
{
    return GetRankInfo(rank).rewardSlots;
}
