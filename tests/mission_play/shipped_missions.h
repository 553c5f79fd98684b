#pragma once

#include "mission_run.h"

#include <string>
#include <vector>

class CampaignProgress;
class MissionInfo;

// A shipped mission as the play tests take it.
struct ShippedMission
{
    // As the game names it, relative to the game's folder.
    std::string mPath;
    // The seed on which the computer wins it for the allies (with five stars,
    // in the campaign); 0 for a mission that nobody has measured yet.
    unsigned mWinningSeed;
};

// The missions of data/missions/<kind>/ in file order, less those that
// CORVELLAN_MISSION_FILTER leaves out. The working folder must be the game's.
std::vector<ShippedMission> ShippedMissions(const std::string& kind);

// The first `count` campaign missions of each front by number, the fronts
// told apart by their music (docs/campaign.md), in file order, less those
// that CORVELLAN_MISSION_FILTER leaves out.
std::vector<ShippedMission> FirstMissionsOfEachFront(size_t count);

// Whether CORVELLAN_MISSION_FILTER is set, so that some missions are left out.
bool FilteredOut();

// The mission's winning seed (when it has one), then seeds 1 to
// CORVELLAN_MISSION_SEEDS (2 when it is not set).
std::vector<unsigned> SeedsToPlay(const ShippedMission& mission);

// The last seed a test tries when none of those it played won as it must.
// The listed seeds were measured with the computer opponent of their day;
// when its play changes, a listed seed may stop winning while others still
// do, which only calls for measuring the missions again.
const unsigned LAST_SEED_SEARCHED = 10;

// The last turn a win may come in: the mission's turn limit, or for a
// mission without one the cap that its play is held to.
int TurnCap(const MissionInfo& mission);

// A new campaign as the new-campaign screen makes it: its first card,
// "Poison Gas", in the deck (mission 1 tells the commander to put it there).
CampaignProgress* NewCampaignWithFirstCard();

// One play of the mission on the seed to its end or its turn cap: a
// campaign mission as a new campaign's commander plays it, a tutorial as
// the tutorial chooser starts it. `loaded` tells whether the match loaded.
MissionOutcome PlayAsNewCommander(const MissionInfo& mission, unsigned seed, bool& loaded);

// The same with the allies commanded by someone new to the game
// (newcomer_player.h), whose new campaign's card stayed outside the deck.
MissionOutcome PlayAsNewcomer(const MissionInfo& mission, unsigned seed, bool& loaded);
