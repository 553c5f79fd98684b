#include "game/game.h"

#include "game/card.h"
#include "game/deck.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "game/path.h"
#include "game/path_finder_dijkstra.h"
#include "game/team.h"
#include "game/unit.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <algorithm>
#include <cstdint>
#include <memory>

// The command handlers. Each one checks its command again when it applies
// it, whatever its source: a command may come from the other computer and
// carry any value. The end of turn drives the turn cycle and lives with it
// in game.cpp.

void Game::ReceiveEvent(const GameCommand::CreateUnit& command)
{
    const int tileX = command.GetTileX();
    const int tileY = command.GetTileY();
    const int unitType = command.GetUnitType();
    const int team = command.GetTeam();
    if (!mMap->IsOnMap(tileX, tileY))
        return;
    if (unitType < 0 || unitType >= UNIT_TYPE_COUNT || (team != TEAM_ALLIES && team != TEAM_AXIS))
        return;
    // A match whose ids have run out makes no more units.
    if (!HasUnitIdLeft())
        return;

    // The editor places units over others; the old one goes without
    // counting as a loss.
    if (const Unit* occupant = GetUnit(tileX, tileY))
        ReceiveEvent(GameCommand::DestroyUnit(occupant->GetUnitId(), false));

    const UnitId unitId = mNextUnitId++;
    mUnits.push_back(new Unit(this, unitId, command.GetUnitType(), command.GetTeam(), tileX, tileY));
    ++mUnitListVersion;
    mUnitsById.Add(mUnits.back());
    mMap->SetUnitId(tileX, tileY, unitId);
    mOutgoingEventQueue->AddEvent(GameEvent::UnitCreated(unitId));

    // The new unit may stand on the tile the last move came from.
    mUndoMove.mValid = false;
    UpdateFogOfWar();
}

bool Game::HasUnitIdLeft() const
{
    return mNextUnitId < MatchBounds::MAX_NEXT_UNIT_ID;
}

void Game::ReceiveEvent(const GameCommand::DestroyUnit& command)
{
    Unit* unit = GetUnit(command.GetUnitId());
    if (!unit)
        return;

    const UnitType unitType = unit->GetUnitType();
    const Team team = unit->GetTeam();
    const Team enemy = GetOppositeTeam(team);
    const int cost = Unit::GetCost(unitType);
    mOutgoingEventQueue->AddEvent(GameEvent::UnitDestroyed(unit->GetUnitId()));
    RemoveUnit(unit);

    if (!command.GetAllowGameOver())
        return;

    mGameStats.AddDamageDoneBy(enemy, cost);
    mGameStats.AddKillDoneBy(enemy);

    const bool teamHasUnitsLeft = std::any_of(mUnits.begin(), mUnits.end(),
                                              [team](const Unit* other) { return other->GetTeam() == team; });
    if (!teamHasUnitsLeft)
        EndMission(enemy);
    if (!HasUncarriedUnitOfType(team, unitType))
        FireUnitTypeDestroyedTrigger(team, unitType);
}

void Game::RemoveUnit(Unit* unit)
{
    auto entry = std::find(mUnits.begin(), mUnits.end(), unit);
    ASSERT(entry != mUnits.end());
    mUnitsById.Remove(unit);
    ++mUnitListVersion;

    if (unit->IsInTransport())
    {
        // A carried unit stands on no tile of its own: the map entry and any
        // capture there belong to its carrier.
        DetachFromCarrier(unit);
        mUnits.erase(entry);
    }
    else
    {
        const int tileX = unit->GetTileX();
        const int tileY = unit->GetTileY();
        CheckForCaptureEnd(unit->GetTeam(), tileX, tileY);
        mUnits.erase(entry);
        mMap->ClearUnitId(tileX, tileY);
        // A capture in progress by this unit is lost with it.
        mMap->SetHealth(tileX, tileY, mMap->GetMaxHealth(tileX, tileY));
    }

    // The cargo is taken out after its carrier has left the list, so that it
    // finds no carrier to leave.
    for (int slot = 0; slot < unit->GetTransportUnitsCount(); ++slot)
    {
        if (Unit* cargo = GetUnit(unit->GetTransportUnit(slot)))
            RemoveUnit(cargo);
    }

    delete unit;
    UpdateFogOfWar();
}

void Game::DetachFromCarrier(const Unit* cargo)
{
    for (Unit* carrier : mUnits)
    {
        for (int slot = 0; slot < carrier->GetTransportUnitsCount(); ++slot)
        {
            if (carrier->GetTransportUnit(slot) == cargo->GetUnitId())
            {
                carrier->UnloadUnitFromTransport(slot);
                return;
            }
        }
    }
}

bool Game::HasUncarriedUnitOfType(Team team, UnitType unitType) const
{
    return std::any_of(mUnits.begin(), mUnits.end(), [team, unitType](const Unit* unit) {
        return unit->GetTeam() == team && unit->GetUnitType() == unitType && !unit->IsInTransport();
    });
}

void Game::ReceiveEvent(const GameCommand::UnfreezeUnit& command)
{
    if (!CanUnfreezeUnit(command.GetUnitId()))
        return;
    // A done transport is woken only to unload: its has-moved flag stays,
    // so it cannot drive on.
    GetUnit(command.GetUnitId())->SetIsDoneTurn(false);
    mOutgoingEventQueue->AddEvent(GameEvent::UnitDoneTurn(command.GetUnitId(), false));
}

void Game::ReceiveEvent(const GameCommand::MoveUnit& command)
{
    if (!CanMoveUnit(command.GetUnitId()))
        return;
    Unit* unit = GetUnit(command.GetUnitId());
    const PathFinderDijkstra finder(unit, *this, false);
    if (!finder.CanReach(command.GetDestTileX(), command.GetDestTileY()))
        return;

    const int fromX = unit->GetTileX();
    const int fromY = unit->GetTileY();
    mUndoMove = {unit->GetUnitId(), fromX, fromY, true};

    Path planned;
    finder.GetPath(command.GetDestTileX(), command.GetDestTileY(), planned);
    bool ambushed = false;
    const Path walked = CheckForAmbush(unit, planned, ambushed);
    const int toX = walked.GetEndX();
    const int toY = walked.GetEndZ();
    // The ambush check never ends a walk on another unit's tile.
    ASSERT(GetUnit(toX, toY) == nullptr || GetUnit(toX, toY) == unit);

    mMap->ClearUnitId(fromX, fromY);
    mMap->SetUnitId(toX, toY, unit->GetUnitId());
    UpdateUnitFacing(unit, walked);
    unit->SetTileX(toX);
    unit->SetTileY(toY);
    unit->SetHasMovedThisTurn(true);

    // Running into a hidden enemy reveals it and ends the unit's turn; a
    // plain move keeps the old view until it is committed, so that it cannot
    // be used to look and then be taken back.
    if (ambushed)
    {
        unit->SetIsDoneTurn(true);
        mUndoMove.mValid = false;
        UpdateFogOfWar();
    }
    mOutgoingEventQueue->AddEvent(GameEvent::UnitMoved(unit->GetUnitId(), walked, ambushed));
}

void Game::ReceiveEvent(const GameCommand::Attack& command)
{
    if (!CanAttackUnit(command, false))
        return;
    Unit* attacker = GetUnit(command.GetAttackerUnitId());
    Unit* defender = GetUnit(command.GetDefenderUnitId());

    // The two face each other while they fight.
    if (Map::IsRightOf(attacker->GetTileX(), attacker->GetTileY(), defender->GetTileX(), defender->GetTileY()))
    {
        attacker->SetFaceDir(Unit::FACE_DIR_LEFT);
        defender->SetFaceDir(Unit::FACE_DIR_RIGHT);
    }
    else if (Map::IsRightOf(defender->GetTileX(), defender->GetTileY(), attacker->GetTileX(), attacker->GetTileY()))
    {
        defender->SetFaceDir(Unit::FACE_DIR_LEFT);
        attacker->SetFaceDir(Unit::FACE_DIR_RIGHT);
    }

    // Decided now, applied once the battle screen has shown it.
    mBattleResult = DetermineBattleResult(command, false);
    mState = STATE_BATTLE_RESULT;
    mUndoMove.mValid = false;
    UpdateFogOfWar();
    mOutgoingEventQueue->AddEvent(mBattleResult);
}

void Game::ReceiveEvent(const GameCommand::Wait& command)
{
    if (!CanUnitWait(command.GetUnitId()))
        return;
    Unit* unit = GetUnit(command.GetUnitId());

    unit->SetIsDoneTurn(true);
    mOutgoingEventQueue->AddEvent(GameEvent::UnitDoneTurn(unit->GetUnitId(), true));
    mUndoMove.mValid = false;
    CheckForCaptureStart(unit->GetTileX(), unit->GetTileY());
    UpdateFogOfWar();
}

void Game::ReceiveEvent(const GameCommand::UndoMove&)
{
    if (!mUndoMove.mValid)
        return;
    Unit* unit = GetUnit(mUndoMove.mUnitId);
    if (!unit)
        return;

    // Every action that could have put another unit on the recorded tile
    // replaced the record or made it invalid, so the tile is free.
    mMap->ClearUnitId(unit->GetTileX(), unit->GetTileY());
    unit->SetTileX(mUndoMove.mTileX);
    unit->SetTileY(mUndoMove.mTileY);
    mMap->SetUnitId(mUndoMove.mTileX, mUndoMove.mTileY, unit->GetUnitId());
    unit->SetHasMovedThisTurn(false);
    unit->SetHasAttackedThisTurn(false);
    unit->SetIsDoneTurn(false);
    UpdateFogOfWar();

    mOutgoingEventQueue->AddEvent(GameEvent::MoveUndone(unit->GetUnitId(), mUndoMove.mTileX, mUndoMove.mTileY));
    mOutgoingEventQueue->AddEvent(GameEvent::UnitDoneTurn(unit->GetUnitId(), false));
    mUndoMove.mValid = false;
    mUndoMove.mUnitId = INVALID_UNIT_ID;
}

void Game::ReceiveEvent(const GameCommand::BuyUnit& command)
{
    if (!CanBuyUnit(command))
        return;
    const int tileX = command.GetTileX();
    const int tileY = command.GetTileY();
    ReceiveEvent(GameCommand::CreateUnit(command.GetUnitType(), mCurrentTeam, tileX, tileY));
    // The check saw the tile free and an id left, so the unit there now is
    // the new one.
    Unit* unit = GetUnit(tileX, tileY);
    ASSERT(unit);
    // The check saw the money cover the price, and the tables hold no price
    // below 0, so the money stays within its bounds.
    Player* player = mPlayers[mCurrentTeam];
    player->SetMoney(player->GetMoney() - Unit::GetCost(command.GetUnitType()));
    // A bought unit acts from the next turn on.
    unit->SetHasMovedThisTurn(true);
    unit->SetIsDoneTurn(true);
}

void Game::ReceiveEvent(const GameCommand::MergeUnits& command)
{
    Path* foundPath = nullptr;
    if (!CanMergeUnits(command, &foundPath))
        return;
    const std::unique_ptr<Path> path(foundPath);
    Unit* mover = GetUnit(command.GetFromUnitId());
    Unit* target = GetUnit(command.GetToUnitId());
    mUndoMove.mValid = false;

    // Health beyond full is lost with the mover.
    const int gained = Clamped(0, mover->GetHealth(), Unit::GetMaxHealth() - target->GetHealth());
    target->SetHealth(target->GetHealth() + gained);
    target->SetExperience(Max(target->GetExperience(), mover->GetExperience()));
    // Two counts of unlimited guns add up below the count's range; the
    // merged unit keeps within it, so that it can still be stored.
    const int ammo = mover->GetAmmoGun1() + target->GetAmmoGun1();
    target->SetAmmoGun1(Clamped(MatchBounds::MIN_AMMO_COUNT, ammo, target->GetMaxAmmoGun1()));
    target->SetIsDoneTurn(true);

    mOutgoingEventQueue->AddEvent(GameEvent::UnitsMerged(mover->GetUnitId(), target->GetUnitId(), *path));
    RemoveUnit(mover);
}

void Game::ReceiveEvent(const GameCommand::LoadUnitForTransport& command)
{
    Path* foundPath = nullptr;
    if (!CanLoadUnitForTransport(command, &foundPath))
        return;
    const std::unique_ptr<Path> path(foundPath);
    Unit* mover = GetUnit(command.GetFromUnitId());
    Unit* carrier = GetUnit(command.GetToUnitId());
    mUndoMove.mValid = false;

    mMap->ClearUnitId(mover->GetTileX(), mover->GetTileY());
    carrier->LoadUnitForTransport(mover);
    mover->SetIsInTransport(true);
    UpdateUnitFacing(mover, *path);
    mover->SetTileX(carrier->GetTileX());
    mover->SetTileY(carrier->GetTileY());

    mOutgoingEventQueue->AddEvent(
        GameEvent::UnitLoadedForTransport(mover->GetUnitId(), carrier->GetUnitId(), *path));
    UpdateFogOfWar();
}

void Game::ReceiveEvent(const GameCommand::UnloadUnitFromTransport& command)
{
    if (!CanUnloadUnitFromTransport(command))
        return;
    Unit* carrier = GetUnit(command.GetFromUnitId());
    mUndoMove.mValid = false;

    Unit* cargo = GetUnit(carrier->UnloadUnitFromTransport(command.GetIndex()));
    cargo->SetIsInTransport(false);

    const Direction direction = command.GetDirection();
    int tileX = 0;
    int tileY = 0;
    Map::GetNextTile(carrier->GetTileX(), carrier->GetTileY(), direction, tileX, tileY);
    UpdateUnitFacing(cargo, direction);
    cargo->SetTileX(tileX);
    cargo->SetTileY(tileY);
    // Stepping out is the cargo's whole turn.
    cargo->SetHasMovedThisTurn(true);
    cargo->SetIsDoneTurn(true);
    mMap->SetUnitId(tileX, tileY, cargo->GetUnitId());

    Path path(carrier->GetTileX(), carrier->GetTileY());
    path.Extend(direction);
    UpdateFogOfWar();
    mOutgoingEventQueue->AddEvent(
        GameEvent::UnitUnloadedFromTransport(cargo->GetUnitId(), carrier->GetUnitId(), path));
    CheckForCaptureStart(tileX, tileY);
}

void Game::ReceiveEvent(const GameCommand::PlayCard& command)
{
    if (!CanPlayCard(command))
        return;
    Deck* deck = mPlayers[mCurrentTeam]->GetDeck();
    const int index = command.GetIndex();
    // The card's own events (new units, for instance) come before the notice
    // that it was played.
    deck->GetCard(index)->Execute(*this, true);
    deck->SetCardState(index, Deck::CARD_STATE_IN_PLAY);
    UpdateFogOfWar();
    mOutgoingEventQueue->AddEvent(GameEvent::CardPlayed(index));
}

void Game::ReceiveEvent(const ChatEvent::Say&)
{
}

void Game::UpdateUnitFacing(Unit* unit, const Path& path)
{
    if (path.GetPathLength() > 1)
        UpdateUnitFacing(unit, path.GetDirection(path.GetPathLength() - 1));
}

void Game::UpdateUnitFacing(Unit* unit, Direction direction)
{
    const bool towardsRight = direction == DIRECTION_UP_RIGHT || direction == DIRECTION_RIGHT ||
                              direction == DIRECTION_DOWN_RIGHT;
    unit->SetFaceDir(towardsRight ? Unit::FACE_DIR_RIGHT : Unit::FACE_DIR_LEFT);
}
