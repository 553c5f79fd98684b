#include "game/game.h"

#include "data_stream/socket_data_stream.h"
#include "game/card.h"
#include "game/deck.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "script/script.h"
#include "utils/assert.h"

#include <algorithm>

Game::Game(int tileCountX, int tileCountY)
{
    mMap = new Map(tileCountX, tileCountY);
    AllocateFogGrids();
    mPlayers[TEAM_ALLIES] = new Player(TEAM_ALLIES, Player::TYPE_LOCAL_USER, new Deck(), this);
    mPlayers[TEAM_AXIS] = new Player(TEAM_AXIS, Player::TYPE_CPU, new Deck(), this);
    SetUpEvents();
    mOutgoingEventQueue->AddEvent(GameEvent::MissionReady());
}

Game::Game(const MissionInfo* missionInfo, Player::Type* playerTypes, Deck** decks,
           const GameOptions& gameOptions, CampaignProgress* campaignProgress, DataStream& stream,
           bool& ok)
    : mCampaignProgress(campaignProgress), mGameOptions(gameOptions)
{
    ok = false;
    ASSERT(missionInfo);
    // The players take the decks before anything can fail, so that a match
    // that fails to load still frees them with itself.
    for (int team = 0; team < TEAM_COUNT; ++team)
        mPlayers[team] = new Player(static_cast<Team>(team), playerTypes[team], decks[team], this);
    mMissionInfo = new MissionInfo(*missionInfo);
    if (!LoadMapUnitAndGamestate(stream) || !LoadScript())
        return;
    for (int team = 0; team < TEAM_COUNT; ++team)
        mPlayers[team]->SetMoney(mMissionInfo->GetStartingMoney(static_cast<Team>(team)));
    // Campaign missions and tutorials are made for their own fog setting;
    // only versus matches let the players choose.
    if (mMissionInfo->GetType() != MISSION_TYPE_VERSUS)
        mGameOptions.SetFogOfWar(mMissionInfo->GetFogOfWar());
    SetUpEvents();
    SetUpTurn();
    ok = true;
}

Game::Game(CampaignProgress* campaignProgress, DataStream& stream, bool& ok)
    : mCampaignProgress(campaignProgress)
{
    ok = false;
    mMissionInfo = MissionInfo::Load(stream);
    // A save game or the other computer may name any file; the match opens
    // only its own content (before the script is read, below).
    if (!mMissionInfo || !NamesOnlyContentFiles() || !LoadPlayers(stream) || !mGameOptions.Load(stream) ||
        !LoadMapUnitAndGamestate(stream) || !LoadScript())
        return;
    SetUpEvents();
    UpdateFogOfWar();
    for (int tileY = 0; tileY < mMap->GetTileCountY(); ++tileY)
    {
        for (int tileX = 0; tileX < mMap->GetTileCountX(); ++tileX)
            CheckForCaptureStart(tileX, tileY);
    }
    // The battle screen learns where the loaded turn stands from the events
    // it would have seen; the turn start itself (income, repair) is not
    // repeated.
    switch (mState)
    {
    case STATE_SET_UP_TURN:
        mOutgoingEventQueue->AddEvent(GameEvent::MissionReady());
        break;
    case STATE_START_TURN:
        mOutgoingEventQueue->AddEvent(GameEvent::TurnReady());
        break;
    case STATE_TURN_IN_PROGRESS:
        mOutgoingEventQueue->AddEvent(GameEvent::TurnReady());
        mOutgoingEventQueue->AddEvent(GameEvent::TurnStarted());
        break;
    }
    mUndoMove.mValid = false;
    ok = true;
}

Game::~Game()
{
    delete mMissionInfo;
    for (Player* player : mPlayers)
        delete player;
    delete mOutgoingEventQueue;
    delete mCommandQueue;
    delete mChatEventQueue;
    delete mMap;
    for (int* fogGrid : mFogGrids)
        delete[] fogGrid;
    for (Unit* unit : mUnits)
        delete unit;
    delete mPeerStream;
    delete mScript;
}

Game* Game::CreateNewMap(int tileCountX, int tileCountY)
{
    return new Game(tileCountX, tileCountY);
}

void Game::SetUpEvents()
{
    mOutgoingEventQueue = new EventQueue();
    mCommandQueue = new EventQueue();
    mChatEventQueue = new EventQueue();

    // The order is that of the command table, the same on every computer.
    ListenToEvent<GameCommand::EndTurn>(this, mCommandQueue);
    ListenToEvent<GameCommand::CreateUnit>(this, mCommandQueue);
    ListenToEvent<GameCommand::DestroyUnit>(this, mCommandQueue);
    ListenToEvent<GameCommand::UnfreezeUnit>(this, mCommandQueue);
    ListenToEvent<GameCommand::MoveUnit>(this, mCommandQueue);
    ListenToEvent<GameCommand::Attack>(this, mCommandQueue);
    ListenToEvent<GameCommand::Wait>(this, mCommandQueue);
    ListenToEvent<GameCommand::UndoMove>(this, mCommandQueue);
    ListenToEvent<GameCommand::BuyUnit>(this, mCommandQueue);
    ListenToEvent<GameCommand::MergeUnits>(this, mCommandQueue);
    ListenToEvent<GameCommand::LoadUnitForTransport>(this, mCommandQueue);
    ListenToEvent<GameCommand::UnloadUnitFromTransport>(this, mCommandQueue);
    ListenToEvent<GameCommand::PlayCard>(this, mCommandQueue);
    ListenToEvent<ChatEvent::Say>(this, mChatEventQueue);
}

void Game::AllocateFogGrids()
{
    const int tileCount = mMap->GetTileCountX() * mMap->GetTileCountY();
    for (int*& fogGrid : mFogGrids)
        fogGrid = new int[tileCount]();
}

void Game::Update(bool advance)
{
    ReceiveFromPeer();
    mChatEventQueue->DispatchEvents(0);
    if (!advance || mPaused)
        return;

    if (mState != STATE_MISSION_OVER)
    {
        if (mOutgoingEventQueue->IsEmpty())
        {
            switch (mState)
            {
            case STATE_BATTLE_RESULT: DoBattleResult(); break;
            case STATE_SET_UP_TURN: SetUpTurn(); break;
            case STATE_START_TURN: StartTurn(); break;
            }
        }
        // Commands are applied only between turn phases and battles, and
        // only once the battle screen has shown everything before them.
        if (mOutgoingEventQueue->IsEmpty() && !mCommandQueue->IsEmpty() &&
            mState == STATE_TURN_IN_PROGRESS)
            ApplyNextCommand();
        if (mOutgoingEventQueue->IsEmpty() && mCommandQueue->IsEmpty())
            mPlayers[mCurrentTeam]->Update();
    }

    mOutgoingEventQueue->DispatchEvents(1);
}

void Game::ApplyNextCommand()
{
    ASSERT(!mQueuedCommands.empty());
    QueuedCommand command = std::move(mQueuedCommands.front());
    mQueuedCommands.pop_front();
    // Both computers apply the same commands in the same order: each
    // computer's commands count only in its own person's turn. One from the
    // other computer that arrives outside that turn cannot have been applied
    // there in that order; one of this computer's that comes up only after
    // its turn has passed on is dropped before the other computer hears of
    // it.
    if (command.mOrigin == ORIGIN_PEER)
        --mWaitingPeerCommands;
    const bool outOfTurn =
        command.mOrigin == ORIGIN_PEER ? !IsCurrentTeamRemoteUser() : IsWaitingForPeer();
    if (outOfTurn)
    {
        mCommandQueue->DiscardEvent();
        // The other computer sends only what it applied in its own turn.
        if (command.mOrigin == ORIGIN_PEER)
            CountDroppedPeerMessage();
        return;
    }
    if (command.mOrigin == ORIGIN_THIS_COMPUTER && mPeerStream)
        SendToPeer(std::move(command.mMessage));
    mCommandQueue->DispatchEvents(1);
}

void Game::FlushCommands()
{
    while (!mPaused && !mCommandQueue->IsEmpty() && mState != STATE_MISSION_OVER)
        Update(true);
}

void Game::ReceiveEvent(const GameCommand::EndTurn&)
{
    ASSERT(mState == STATE_TURN_IN_PROGRESS);

    // A unit that moved onto a building and was never committed by another
    // action still starts its capture.
    if (mUndoMove.mValid)
    {
        if (Unit* unit = GetUnit(mUndoMove.mUnitId))
            CheckForCaptureStart(unit->GetTileX(), unit->GetTileY());
    }
    CheckForUnitOnCapitalCity();
    // The script may have ended the mission; no new turn follows then.
    if (mState == STATE_MISSION_OVER)
        return;

    if (mCurrentTeam > TEAM_ALLIES)
    {
        mCurrentTeam = TEAM_ALLIES;
        // The count stops at its bound, so that the match can still be
        // stored and read back.
        mTurnNumber = Min(mTurnNumber + 1, MatchBounds::MAX_TURN);
        mGameStats.IncrementElapsedTurns();
    }
    else
    {
        mCurrentTeam = TEAM_AXIS;
    }
    SetUpTurn();
}

void Game::SetUpTurn()
{
    for (Unit* unit : mUnits)
    {
        unit->SetHasMovedThisTurn(false);
        unit->SetHasAttackedThisTurn(false);
        unit->SetIsDoneTurn(false);
        unit->SetSuppression(0);
    }
    WithdrawCardsInPlay();
    UpdateFogOfWar();
    mUndoMove.mValid = false;
    mState = STATE_START_TURN;
    mOutgoingEventQueue->AddEvent(GameEvent::TurnReady());
    for (Unit* unit : mUnits)
        CheckForCaptureStart(unit->GetTileX(), unit->GetTileY());
}

void Game::WithdrawCardsInPlay()
{
    // A card stays in force through the opponent's turn and ends when its
    // owner's next turn is set up.
    Deck* deck = mPlayers[mCurrentTeam]->GetDeck();
    for (int index = 0; index < deck->GetCardCount(); ++index)
    {
        if (deck->GetCardState(index) != Deck::CARD_STATE_IN_PLAY)
            continue;
        deck->GetCard(index)->Execute(*this, false);
        deck->SetCardState(index, Deck::CARD_STATE_USED);
    }
}

void Game::StartTurn()
{
    SortUnits();

    // Each step below may end the mission (a script's win or loss, a fallen
    // capital); the turn then does not start.
    if (mCurrentTeam == TEAM_ALLIES)
        FireTurnStartTriggers();
    if (mState == STATE_MISSION_OVER)
        return;
    FireTimeUpTrigger();
    if (mState == STATE_MISSION_OVER)
        return;
    CaptureBuildings();
    if (mState == STATE_MISSION_OVER)
        return;
    HealBuildings();
    CollectIncome();
    RepairUnits();

    mState = STATE_TURN_IN_PROGRESS;
    mOutgoingEventQueue->AddEvent(GameEvent::TurnStarted());
}

bool Game::UnitSortFunc(const Unit* first, const Unit* second)
{
    if (first->GetTileY() != second->GetTileY())
        return first->GetTileY() < second->GetTileY();
    return first->GetTileX() < second->GetTileX();
}

void Game::SortUnits()
{
    // Stable, so that units on one tile (a transport and its cargo) keep
    // their order whatever standard library either computer was built with.
    std::stable_sort(mUnits.begin(), mUnits.end(), UnitSortFunc);
    ++mUnitListVersion;
}

bool Game::IsCurrentTeamLocalUser() const
{
    return mPlayers[mCurrentTeam]->GetType() == Player::TYPE_LOCAL_USER;
}

bool Game::IsCurrentTeamRemoteUser() const
{
    return mPlayers[mCurrentTeam]->GetType() == Player::TYPE_REMOTE_USER;
}

bool Game::IsWaitingForPeer() const
{
    return mPeerStream && !IsDisconnected() && IsCurrentTeamRemoteUser();
}

int Game::GetTeamMoney(Team team) const
{
    return GetPlayer(team)->GetMoney();
}

Unit* Game::GetUnit(UnitId unitId)
{
    return const_cast<Unit*>(static_cast<const Game*>(this)->GetUnit(unitId));
}

const Unit* Game::GetUnit(UnitId unitId) const
{
    if (unitId == INVALID_UNIT_ID)
        return nullptr;
    return mUnitsById.Find(unitId);
}

Unit* Game::GetUnit(int tileX, int tileY)
{
    return GetUnit(mMap->GetUnitId(tileX, tileY));
}

const Unit* Game::GetUnit(int tileX, int tileY) const
{
    return GetUnit(mMap->GetUnitId(tileX, tileY));
}

Player* Game::GetPlayer(Team team)
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    return mPlayers[team];
}

const Player* Game::GetPlayer(Team team) const
{
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    return mPlayers[team];
}

bool Game::IsDisconnected() const
{
    return mPeerStream && !mPeerStream->IsGood();
}
