/*
 * Finds the mission files shipped under data/missions, pairs each with the seed listed for it by
 * file stem, and hands out the missions, seeds and turn caps the mission tests play. Lists are
 * sorted by path, and CORVELLAN_MISSION_FILTER trims each list handed out; the first missions of
 * each front are chosen on the whole campaign list before that trimming. Play gives campaign
 * missions a new campaign holding the Poison Gas card, runs a MissionRun and reports whether the
 * map loaded.
 */
#include "shipped_missions.h"

#include "game/campaign_progress.h"
#include "game/card_factory.h"
#include "game/mission_info.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace
{
    // A mission without a turn limit must still be won by then.
    const int TURN_CAP_WITHOUT_LIMIT = 40;

    // Keyed by the file name without its extension; a stem not in the table gets seed 0, read as
    // no seed listed.
    struct WinningSeed
    {
        const char* mStem;
        unsigned mSeed;
    };

    const WinningSeed WINNING_SEEDS[] = {
        {"01_border_trenches", 1},
        {"01_first_steps", 1},
        {"02_attacking", 2},
        {"02_marrow_ford", 3},
        {"03_capturing", 1},
        {"03_harvest_villages", 1},
        {"04_buying_units", 8},
        {"04_guns_on_the_ridge", 4},
        {"05_artillery", 4},
        {"05_machine_gun_hill", 10},
        {"06_the_long_road", 2},
        {"06_transport", 1},
        {"07_air_and_sea", 1},
        {"07_forest_of_wends", 4},
        {"08_fog_of_war", 8},
        {"08_zeppelins_at_dusk", 7},
        {"09_street_by_street", 10},
        {"10_the_siege_of_estrel", 7},
        {"11_avrenne_airfield", 3},
        {"12_dogfight_over_belcour", 10},
        {"13_bridges_of_the_sarre", 6},
        {"14_sky_drop", 3},
        {"15_bomber_alley", 8},
        {"16_the_hills_of_gery", 5},
        {"17_air_superiority", 1},
        {"18_canal_crossing", 3},
        {"19_flak_belt", 23},
        {"20_the_western_gate", 6},
        {"21_harbour_of_skerra", 1},
        {"22_torpedo_run", 1},
        {"23_beachhead", 4},
        {"24_the_lighthouse_isles", 1},
        {"25_convoy", 6},
        {"26_coastal_batteries", 4},
        {"27_fog_on_the_sound", 6},
        {"28_the_northern_fleet", 1},
        {"29_holmvik", 5},
        {"30_the_central_headquarters", 10},
    };

    // Linear search in table order; "04_buying_units" gives 8.
    unsigned FindWinningSeed(const std::string& stem)
    {
        for (const WinningSeed& entry : WINNING_SEEDS)
        {
            if (stem == entry.mStem)
                return entry.mSeed;
        }
        return 0;
    }

    // Beside its listed seed each mission is played on this many more in a
    // normal test run, so that more games are checked for faults than the
    // ones that win.
    const int EXTRA_SEEDS = 2;

    // The text is read with atoi, so text that is not a number gives 0, and 0 or a negative count
    // adds no extra seeds; "5" plays seeds 1 to 5 as well.
    int ExtraSeeds()
    {
        const char* text = std::getenv("CORVELLAN_MISSION_SEEDS");
        return text ? std::atoi(text) : EXTRA_SEEDS;
    }
}

// True whenever the variable is set, whatever its text, so the tests can tell a list emptied by
// the filter from an empty folder.
bool FilteredOut()
{
    return std::getenv("CORVELLAN_MISSION_FILTER") != nullptr;
}

namespace
{
    std::vector<ShippedMission> AllShippedMissions(const std::string& kind)
    {
        std::vector<ShippedMission> missions;
        // The folder is relative to the working folder, which must hold the game's data.
        for (const auto& entry : std::filesystem::directory_iterator("data/missions/" + kind))
        {
            if (entry.path().extension() == ".mis")
                missions.push_back(ShippedMission{"data/missions/" + kind + "/" + entry.path().filename().string(),
                                                  FindWinningSeed(entry.path().stem().string())});
        }
        // The folder's order is unspecified, so the paths are sorted to give a fixed play order.
        std::sort(missions.begin(), missions.end(),
                  [](const ShippedMission& a, const ShippedMission& b) { return a.mPath < b.mPath; });
        return missions;
    }

    std::vector<ShippedMission> LeaveOutFiltered(std::vector<ShippedMission> missions)
    {
        const char* filter = std::getenv("CORVELLAN_MISSION_FILTER");
        if (filter)
            missions.erase(std::remove_if(missions.begin(), missions.end(),
                                          [filter](const ShippedMission& mission) {
                                              // The text is looked for anywhere in the path,
                                              // folder included, so "campaign" keeps every
                                              // campaign mission.
                                              return mission.mPath.find(filter) == std::string::npos;
                                          }),
                           missions.end());
        return missions;
    }
}

std::vector<ShippedMission> ShippedMissions(const std::string& kind)
{
    return LeaveOutFiltered(AllShippedMissions(kind));
}

std::vector<ShippedMission> FirstMissionsOfEachFront(size_t count)
{
    const std::vector<ShippedMission> missions = AllShippedMissions("campaign");
    std::map<std::string, std::vector<int>> numbersByFront;
    std::vector<int> numbers;
    for (const ShippedMission& shipped : missions)
    {
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(shipped.mPath));
        // A file that fails to load still gets a number, 0, so numbers stays index for index with
        // missions.
        numbers.push_back(mission ? mission->GetMissionNumber() : 0);
        if (mission)
            numbersByFront[mission->GetMusicFilename()].push_back(mission->GetMissionNumber());
    }
    std::set<int> first;
    for (auto& front : numbersByFront)
    {
        std::sort(front.second.begin(), front.second.end());
        // std::min keeps a front with fewer missions than count in range; count 2 with numbers 12,
        // 3, 7 sorts them to 3, 7, 12 and takes 3 and 7.
        first.insert(front.second.begin(), front.second.begin() + std::min(count, front.second.size()));
    }
    std::vector<ShippedMission> chosen;
    for (size_t index = 0; index < missions.size(); ++index)
    {
        if (first.count(numbers[index]))
            chosen.push_back(missions[index]);
    }
    // Filtering after choosing means the filter never changes which missions count as first.
    return LeaveOutFiltered(chosen);
}

std::vector<unsigned> SeedsToPlay(const ShippedMission& mission)
{
    std::vector<unsigned> seeds;
    // The listed seed comes first, then 1 to the extra count without repeating it: listed 3 with 2
    // extra gives 3, 1, 2; listed 1 gives 1, 2; no listed seed gives 1, 2.
    if (mission.mWinningSeed != 0)
        seeds.push_back(mission.mWinningSeed);
    const int extra = ExtraSeeds();
    for (int seed = 1; seed <= extra; ++seed)
    {
        if (static_cast<unsigned>(seed) != mission.mWinningSeed)
            seeds.push_back(static_cast<unsigned>(seed));
    }
    return seeds;
}

int TurnCap(const MissionInfo& mission)
{
    // A limit of 0 or below counts as none and gives the 40-turn cap.
    return mission.GetTurnLimit() > 0 ? mission.GetTurnLimit() : TURN_CAP_WITHOUT_LIMIT;
}

// The card is added at index 0 and selected; the caller owns the progress returned.
CampaignProgress* NewCampaignWithFirstCard()
{
    CampaignProgress* progress = CampaignProgress::StartNew("Vastrim");
    progress->AddCard(CardFactory::GetSingleton()->CreateCard("Poison Gas"));
    progress->SetCardInDeck(0, true);
    return progress;
}

namespace
{
    MissionOutcome Play(const MissionInfo& mission, unsigned seed, AlliedCommander commander, bool& loaded)
    {
        // Declared before run, so the progress is destroyed only after the match it was given;
        // tutorials get none and their allies an empty deck.
        std::unique_ptr<CampaignProgress> progress;
        if (mission.GetType() == MISSION_TYPE_CAMPAIGN)
        {
            progress.reset(NewCampaignWithFirstCard());
            // The newcomer's copy of the card stays out of the deck, so it has no card to play.
            progress->SetCardInDeck(0, commander == AlliedCommander::COMPUTER);
        }
        MissionRun run(mission, seed, progress.get(), commander);
        loaded = run.IsLoaded();
        // When the map does not load, a default outcome is given, not won and not over.
        return loaded ? run.Play(TurnCap(mission)) : MissionOutcome();
    }
}

MissionOutcome PlayAsNewCommander(const MissionInfo& mission, unsigned seed, bool& loaded)
{
    return Play(mission, seed, AlliedCommander::COMPUTER, loaded);
}

MissionOutcome PlayAsNewcomer(const MissionInfo& mission, unsigned seed, bool& loaded)
{
    return Play(mission, seed, AlliedCommander::NEWCOMER, loaded);
}
