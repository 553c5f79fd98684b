#include "game/game.h"

#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "utils/assert.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
    int ClampToInt(int64_t value)
    {
        return static_cast<int>(std::min<int64_t>(std::max<int64_t>(value, std::numeric_limits<int>::min()),
                                                  std::numeric_limits<int>::max()));
    }
}

void Game::EndMission(Team winner)
{
    if (mState == STATE_MISSION_OVER)
        return;

    int speedStars = 0;
    int techniqueStars = 0;
    int totalStars = 0;
    int numTurns = 0;
    int numKills = 0;
    int numLosses = 0;
    // The computer's wins are not rated.
    if (GetPlayer(winner)->GetType() != Player::TYPE_CPU)
        CalcStars(speedStars, techniqueStars, totalStars, numTurns, numKills, numLosses);

    // Over before the triggers run, so that a script that declares a result
    // again from its win or loss trigger finds the mission over.
    mState = STATE_MISSION_OVER;
    // The script's dialogs come before the mission-over screen.
    FireMissionOverTriggers(winner);
    mOutgoingEventQueue->AddEvent(
        GameEvent::MissionOver(winner, speedStars, techniqueStars, totalStars, numTurns, numKills, numLosses));
}

void Game::CalcStars(int& speedStars, int& techniqueStars, int& totalStars, int& numTurns, int& numKills,
                     int& numLosses) const
{
    if (!mMissionInfo)
        return;

    // The mission file and a save game's statistics may hold any number, so
    // the arithmetic runs in 64 bits, where none of it can overflow.
    const int64_t turns = static_cast<int64_t>(mGameStats.GetElapsedTurns()) + 1;
    const int64_t turnsForMaxSpeed = mMissionInfo->GetTurnsForMaxSpeedStars();
    if (turns <= turnsForMaxSpeed)
        speedStars = 3;
    else if (turns <= 3 * turnsForMaxSpeed / 2)
        speedStars = 2;
    else
        speedStars = 1;

    // Whoever won, kills are the user's and losses the computer's kills.
    const int64_t kills = mGameStats.GetKillsDoneBy(TEAM_ALLIES);
    const int64_t losses = mGameStats.GetKillsDoneBy(TEAM_AXIS);
    const int64_t ratioForMaxTechnique = mMissionInfo->GetRatioForMaxTechniqueStars();
    const int64_t ratio = losses != 0 ? kills * 100 / losses : 0;
    if (mGameStats.GetDamageDoneBy(TEAM_AXIS) == 0 || ratio >= ratioForMaxTechnique)
        techniqueStars = 2;
    else if (ratio >= ratioForMaxTechnique / 2)
        techniqueStars = 1;
    else
        techniqueStars = 0;

    totalStars = speedStars + techniqueStars;
    numTurns = ClampToInt(turns);
    numKills = static_cast<int>(kills);
    numLosses = static_cast<int>(losses);
}

void Game::FireMissionOverTriggers(Team winner)
{
    if (GetPlayer(winner)->GetType() == Player::TYPE_CPU)
    {
        FireTrigger("user-loses");
        return;
    }
    FireTrigger("user-wins");
    if (mCampaignProgress && mMissionInfo)
    {
        const MissionProgress* record = mCampaignProgress->GetMissionProgress(mMissionInfo->GetName());
        FireTrigger(record->GetStars() > 0 ? "user-wins-not-first-time" : "user-wins-first-time");
    }
}

// "turn-" and the turn number, at the start of each turn of team 0.
void Game::FireTurnStartTriggers()
{
    FireTrigger("turn-" + std::to_string(mTurnNumber));
}

// "time-up", at each turn start once the mission's turn limit has passed.
void Game::FireTimeUpTrigger()
{
    if (mMissionInfo && mMissionInfo->GetTurnLimit() > 0 && mTurnNumber > mMissionInfo->GetTurnLimit())
        FireTrigger("time-up");
}

// Fires the trigger of each unit that stands on its own team's capital.
void Game::CheckForUnitOnCapitalCity()
{
    // Only a script listens; without one the board need not be scanned.
    if (!mScript)
        return;
    for (int tileY = 0; tileY < mMap->GetTileCountY(); ++tileY)
    {
        for (int tileX = 0; tileX < mMap->GetTileCountX(); ++tileX)
        {
            if (mMap->GetTerrainType(tileX, tileY) != TERRAIN_TYPE_CAPITAL_CITY)
                continue;
            const Unit* unit = GetUnit(tileX, tileY);
            const Team owner = mMap->GetOwner(tileX, tileY);
            if (unit && unit->GetTeam() == owner)
            {
                FireTrigger(std::string(GetTriggerTeamWord(owner)) + "-" + Unit::GetUnitFilePrefix(unit->GetUnitType()) +
                            "-on-own-capital");
            }
        }
    }
}

void Game::FireUnitTypeDestroyedTrigger(Team team, UnitType unitType)
{
    FireTrigger(std::string("every-") + GetTriggerTeamWord(team) + "-" + Unit::GetUnitFilePrefix(unitType) +
                "-destroyed");
}

// Scripts name the sides from the user's point of view: the user plays team
// 0 in every mission that has a script. The word follows the team, never who
// sits at this computer, so that both computers of a network match fire the
// same triggers.
const char* Game::GetTriggerTeamWord(Team team)
{
    return team == TEAM_ALLIES ? "user" : "cpu";
}

void Game::AddDialog(const GameEvent::Dialog& dialog)
{
    mOutgoingEventQueue->AddEvent(dialog);
}

void Game::EndDialog()
{
    mOutgoingEventQueue->AddEvent(GameEvent::EndDialog());
}

void Game::ScrollTo(int tileX, int tileY)
{
    mOutgoingEventQueue->AddEvent(GameEvent::ScrollTo(tileX, tileY));
}

void Game::SetTurnLimit(int turnLimit)
{
    // Only a mission has a script to call this.
    ASSERT(mMissionInfo);
    mMissionInfo->SetTurnLimit(turnLimit);
}

void Game::GiveCard(const std::string& cardName)
{
    const CardFactory* cardFactory = CardFactory::GetSingleton();
    if (!mCampaignProgress || !cardFactory)
        return;
    Card* card = cardFactory->CreateCard(cardName);
    if (!card)
        return;
    const int index = mCampaignProgress->GetCardCount();
    mCampaignProgress->AddCard(card);
    mOutgoingEventQueue->AddEvent(GameEvent::CardReceived(index));
}
