// The campaign record of save games and campaign files: any bytes must give
// a campaign or null. A campaign that loads must answer the campaign map's
// questions, rise in rank, and store and read back the same.
#include "data_stream/memory_data_stream.h"
#include "game/card.h"
#include "game/campaign_progress.h"
#include "game/mission_info.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
    volatile int64_t gSink;

    std::string Stored(const CampaignProgress& campaign)
    {
        MemoryDataStream stream;
        campaign.Save(stream);
        FUZZ_REQUIRE(stream.IsGood());
        return stream.GetBytes();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShippedContent::CreateCardFactory();
    ShippedContent::EnterCampaignFolder();
    MemoryDataStream stream(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<CampaignProgress> campaign(CampaignProgress::Load(stream, "fuzz.sav"));
    if (!campaign)
        return 0;

    const std::string stored = Stored(*campaign);
    MemoryDataStream reading(stored);
    std::unique_ptr<CampaignProgress> reread(CampaignProgress::Load(reading, "fuzz.sav"));
    FUZZ_REQUIRE(reread);
    FUZZ_REQUIRE(Stored(*reread) == stored);

    // What the campaign map and the deck builder ask.
    int64_t sum = campaign->GetTotalStars();
    sum += static_cast<int64_t>(campaign->GetPlayerName().size());
    for (int index = 0; index < campaign->GetUnlockedMissionCount(); ++index)
        sum += campaign->GetUnlockedMissionInfo(index)->GetMissionNumber();
    for (int index = 0; index < campaign->GetMissionCount(); ++index)
        sum += campaign->GetMissionProgress(campaign->GetMissionInfo(index)->GetName())->GetStars();
    for (int index = 0; index < campaign->GetCardCount(); ++index)
    {
        sum += static_cast<int64_t>(campaign->GetCard(index)->GetName().size());
        sum += campaign->IsCardInDeck(index);
        campaign->SetCardInDeck(index, !campaign->IsCardInDeck(index));
    }
    sum += campaign->GetCurrentDeckSize();
    sum += campaign->GetMaxDeckSize();
    const CampaignProgress::CampaignRank rank = campaign->GetCampaignRank();
    FUZZ_REQUIRE(rank >= 0 && rank < CampaignProgress::CAMPAIGN_RANK_COUNT);
    sum += static_cast<int64_t>(std::string(campaign->GetCampaignRankString(rank)).size());

    // After a won mission the map raises the rank and saves the campaign.
    campaign->DetermineRank();
    campaign->DetermineUnlockedMissions();
    sum += campaign->GetCampaignRank();
    MemoryDataStream afterwards;
    campaign->Save(afterwards);
    MemoryDataStream readingAfterwards(afterwards.GetBytes());
    std::unique_ptr<CampaignProgress> saved(CampaignProgress::Load(readingAfterwards, "fuzz.sav"));
    FUZZ_REQUIRE(saved);
    gSink = sum;
    return 0;
}
