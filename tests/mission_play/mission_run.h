#pragma once

#include "event_system/event_listener.h"
#include "game/game_events.h"
#include "game/game_types.h"

#include <memory>

class CampaignProgress;
class Game;
class MissionInfo;

// How one played mission ended.
struct MissionOutcome
{
    // False when the match was still going at the turn cap.
    bool mOver = false;
    Team mWinner = TEAM_NOBODY;
    // The turn the match had reached when it stopped.
    int mTurnNumber = 0;
    // What the score screen shows (all 0 for a computer win).
    int mSpeedStars = 0;
    int mTechniqueStars = 0;
    int mTotalStars = 0;
    int mNumTurns = 0;
    int mNumKills = 0;
    int mNumLosses = 0;
    int mDialogs = 0;
    int mCardsReceived = 0;
    int mCardsPlayed = 0;
    // The most frames one turn took, and whether a turn took so many that
    // the opponent must have been caught in a loop (the play then stops).
    int mMostFramesInATurn = 0;
    bool mStalled = false;
};

// Who commands the allies.
enum class AlliedCommander
{
    // The computer opponent's logic, playing "Poison Gas" as mission 1
    // teaches.
    COMPUTER,
    // Someone new to the game who plays plainly (newcomer_player.h).
    NEWCOMER
};

// Plays one mission to its end the way a person at the keyboard would see
// it: the allies stay the local player, so the mission script speaks of
// them as the "user" and the stars are counted, but the commander given
// chooses their commands; the axis is the computer.
// Difficulty is the standard one (no settings are loaded).
class MissionRun : public EventListener<MissionRun>
{
public:
    // The working folder must hold the game's data/. `progress` (may be
    // null) makes it a campaign battle, with the selected cards in the
    // allies' deck.
    MissionRun(const MissionInfo& mission, unsigned seed, CampaignProgress* progress,
               AlliedCommander commander = AlliedCommander::COMPUTER);
    ~MissionRun() override;

    bool IsLoaded() const { return mGame != nullptr; }

    // Plays until the mission is over, or until the turn after `turnCap`
    // has begun.
    MissionOutcome Play(int turnCap);

    void ReceiveEvent(const GameEvent::MissionOver& event);
    void ReceiveEvent(const GameEvent::Dialog& event);
    void ReceiveEvent(const GameEvent::CardReceived& event);
    void ReceiveEvent(const GameEvent::CardPlayed& event);

private:
    // The allies' next command, when nothing is waiting to be applied or shown.
    void ThinkForAllies();
    // One line per turn for CORVELLAN_MISSION_TRACE: what each side has.
    void TraceTurn() const;

    std::unique_ptr<Game> mGame;
    // One of the two, as the commander given.
    std::unique_ptr<class AiPlayer> mAllies;
    std::unique_ptr<class NewcomerPlayer> mNewcomer;
    MissionOutcome mOutcome;
};
