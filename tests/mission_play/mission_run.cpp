#include "mission_run.h"
#include "newcomer_player.h"
#include "poison_gas_rule.h"

#include "ai/ai_player.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_control.h"
#include "game/game_options.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "utils/math.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
    // A turn takes a frame per unit handled, command applied and event
    // delivered; this many in one turn means the opponent is caught in a loop.
    const int FRAMES_PER_TURN_CAP = 20000;

    // The deck the campaign map builds: a fresh card for each selected one.
    Deck* MakeDeck(const CampaignProgress* progress)
    {
        Deck* deck = new Deck();
        if (!progress)
            return deck;
        for (int index = 0; index < progress->GetCardCount(); ++index)
        {
            if (progress->IsCardInDeck(index))
                deck->AddCard(CardFactory::GetSingleton()->CreateCard(progress->GetCard(index)->GetName()));
        }
        return deck;
    }
}

MissionRun::MissionRun(const MissionInfo& mission, unsigned seed, CampaignProgress* progress,
                       AlliedCommander commander)
{
    SeedRandom(seed);
    std::srand(seed);
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
    Deck* decks[TEAM_COUNT] = {MakeDeck(progress), new Deck()};
    mGame.reset(Game::LoadMap(&mission, types, decks, GameOptions(), progress));
    if (!mGame)
        return;
    if (commander == AlliedCommander::NEWCOMER)
        mNewcomer.reset(new NewcomerPlayer(GameControl(*mGame), TEAM_ALLIES));
    else
        mAllies.reset(new AiPlayer(GameControl(*mGame), TEAM_ALLIES));
    EventQueue* queue = mGame->GetOutgoingEventQueue();
    ListenToEvent<GameEvent::MissionOver>(this, queue);
    ListenToEvent<GameEvent::Dialog>(this, queue);
    ListenToEvent<GameEvent::CardReceived>(this, queue);
    ListenToEvent<GameEvent::CardPlayed>(this, queue);
}

MissionRun::~MissionRun()
{
    // The players look at the match until it goes.
    mAllies.reset();
    mNewcomer.reset();
    mGame.reset();
}

MissionOutcome MissionRun::Play(int turnCap)
{
    int framesThisTurn = 0;
    int turn = mGame->GetCurrentTurnNumber();
    Team team = mGame->GetCurrentTeam();
    while (mGame->GetCurrentState() != Game::STATE_MISSION_OVER && mGame->GetCurrentTurnNumber() <= turnCap)
    {
        mGame->Update(true);
        ThinkForAllies();
        if (mGame->GetCurrentTurnNumber() != turn || mGame->GetCurrentTeam() != team)
        {
            if (std::getenv("CORVELLAN_MISSION_TRACE"))
                TraceTurn();
            turn = mGame->GetCurrentTurnNumber();
            team = mGame->GetCurrentTeam();
            framesThisTurn = 0;
        }
        mOutcome.mMostFramesInATurn = std::max(mOutcome.mMostFramesInATurn, ++framesThisTurn);
        if (framesThisTurn >= FRAMES_PER_TURN_CAP)
        {
            mOutcome.mStalled = true;
            break;
        }
    }
    // The events of the last step, the mission's end among them, still wait
    // to be delivered; a queue that never empties is a stall as well.
    while (!mOutcome.mStalled && !mGame->GetOutgoingEventQueue()->IsEmpty())
    {
        mGame->Update(true);
        mOutcome.mStalled = ++framesThisTurn >= FRAMES_PER_TURN_CAP;
    }
    mOutcome.mTurnNumber = mGame->GetCurrentTurnNumber();
    return mOutcome;
}

void MissionRun::TraceTurn() const
{
    int units[TEAM_COUNT] = {0, 0};
    std::string kinds[TEAM_COUNT];
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* unit = mGame->GetUnitByIndex(index);
        ++units[unit->GetTeam()];
        kinds[unit->GetTeam()] += Unit::GetUnitFilePrefix(unit->GetUnitType())[0];
    }
    const GameStats& stats = mGame->GetGameStats();
    std::printf("  turn %d team %d: units %d/%d, kills %d/%d, money %d/%d, cities %d/%d\n",
                mGame->GetCurrentTurnNumber(), mGame->GetCurrentTeam(), units[0], units[1],
                stats.GetKillsDoneBy(TEAM_ALLIES), stats.GetKillsDoneBy(TEAM_AXIS), mGame->GetTeamMoney(TEAM_ALLIES),
                mGame->GetTeamMoney(TEAM_AXIS), mGame->GetMap()->GetCityCount(TEAM_ALLIES),
                mGame->GetMap()->GetCityCount(TEAM_AXIS));
    std::printf("    %s / %s\n", kinds[0].c_str(), kinds[1].c_str());
}

void MissionRun::ThinkForAllies()
{
    // The match asks its computer player only when nothing is waiting; the
    // allies are a local player, so they are asked here on the same terms.
    if (mGame->GetCurrentTeam() != TEAM_ALLIES || mGame->GetCurrentState() != Game::STATE_TURN_IN_PROGRESS ||
        !mGame->GetOutgoingEventQueue()->IsEmpty())
        return;
    if (mNewcomer)
        mNewcomer->Update();
    else if (!PlayPoisonGasWhenDue(*mGame))
        mAllies->Update();
    // Whatever was added is applied before the next choice, as the match
    // does with the computer's commands.
    mGame->FlushCommands();
}

void MissionRun::ReceiveEvent(const GameEvent::MissionOver& event)
{
    mOutcome.mOver = true;
    mOutcome.mWinner = event.GetWinner();
    mOutcome.mSpeedStars = event.GetSpeedStars();
    mOutcome.mTechniqueStars = event.GetTechniqueStars();
    mOutcome.mTotalStars = event.GetTotalStars();
    mOutcome.mNumTurns = event.GetNumTurns();
    mOutcome.mNumKills = event.GetNumKills();
    mOutcome.mNumLosses = event.GetNumLosses();
}

void MissionRun::ReceiveEvent(const GameEvent::Dialog&)
{
    ++mOutcome.mDialogs;
}

void MissionRun::ReceiveEvent(const GameEvent::CardReceived&)
{
    ++mOutcome.mCardsReceived;
}

void MissionRun::ReceiveEvent(const GameEvent::CardPlayed&)
{
    ++mOutcome.mCardsPlayed;
}
