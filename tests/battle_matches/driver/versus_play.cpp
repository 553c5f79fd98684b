/*
 * Plays a versus match one input per call: PlayTurn looks at the view's current state and picks
 * the first step that has something to do, and each step gives at most one click or key through
 * TestPlayer and registers with Expect what that input should change. Which tiles a unit may move
 * to, attack or buy on is read from the map view's action marks, and a mark that disagrees with
 * the match is logged through Fail. State kept across calls: mTurn and mTurnTeam spot a new turn
 * and reset the per-turn buy flag and the set of units put down. mCapturer is fixed once by
 * FindGoal and mCaptured by StartTurnIfNew. The counters only feed WriteResult.
 */
#include "versus_play.h"

#include "test_player.h"

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/building_captured.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/turn_start.h"
#include "game_view/states/unit_ambushed.h"
#include "game_view/states/unit_repaired.h"
#include "game_view/states/unit_selected.h"
#include "game_view/unit_view.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_widget.h"

#include <climits>

using namespace GameViewStates;

namespace
{
    // How long a banner is shown before Space skips it. The first banner of
    // each kind is photographed before the player acts on it (TestPlayer);
    // the others need only have come up.
    const float BANNER_SECONDS = 0.1f;

    // The expectations use this to check that an action has come back to the plain turn screen.
    bool IsTurnScreen(const TestPlayer& player)
    {
        return dynamic_cast<const TurnInProgress*>(player.GetView().GetState()) != nullptr;
    }

    const UnitSelected* GetSelection(const TestPlayer& player)
    {
        return dynamic_cast<const UnitSelected*>(player.GetView().GetState());
    }

    const BuyUnit* GetBuyWindow(const TestPlayer& player)
    {
        return dynamic_cast<const BuyUnit*>(player.GetView().GetState());
    }

    // The steps choose only from these marks, so what the player does follows what the screen
    // offers.
    MapView::ActionIndicator GetMark(const TestPlayer& player, int tileX, int tileY)
    {
        return player.GetView().GetMapView()->GetActionIndicator(tileX, tileY);
    }

    // Scans row by row, so of several free factories the one with the smallest y, then the
    // smallest x, is found; a factory with any unit on it is skipped.
    bool FindOwnFreeFactory(const Game& game, int& tileX, int& tileY)
    {
        const Map* map = game.GetMap();
        for (int y = 0; y < map->GetTileCountY(); ++y)
            for (int x = 0; x < map->GetTileCountX(); ++x)
                if (map->GetTerrainType(x, y) == TERRAIN_TYPE_FACTORY &&
                    map->GetOwner(x, y) == game.GetCurrentTeam() && !game.GetUnit(x, y))
                {
                    tileX = x;
                    tileY = y;
                    return true;
                }
        return false;
    }
}

// mTurnTeam starts as TEAM_NOBODY and mCapturer as INVALID_UNIT_ID, so the first StartTurnIfNew
// resets the per-turn state and FindGoal picks a capturer on its first infantry.
VersusPlay::VersusPlay(Reinforcement reinforcement)
    : mReinforcement(reinforcement), mBuying(UNIT_TYPE_INFANTRY), mTurn(0), mTurnTeam(TEAM_NOBODY), mBought(false),
      mEndTurns(0), mCapturer(INVALID_UNIT_ID), mCaptured(false), mAttacks(0), mMoves(0), mBuys(0)
{
}

bool VersusPlay::SkipBanner(TestPlayer& player)
{
    const GameViewState* state = player.GetView().GetState();
    const bool banner = dynamic_cast<const TurnStart*>(state) || dynamic_cast<const BuildingCaptured*>(state) ||
                        dynamic_cast<const UnitRepaired*>(state) || dynamic_cast<const UnitAmbushed*>(state);
    // Waits while another state is queued and until the banner has shown BANNER_SECONDS; false
    // lets the caller do something else this call.
    if (!banner || player.GetView().IsStateQueued() || player.GetStateSeconds() < BANNER_SECONDS)
        return false;
    player.PressKey("space");
    return true;
}

void VersusPlay::PlayTurn(TestPlayer& player)
{
    const Game& game = player.GetGame();
    StartTurnIfNew(game);
    // A selection is handled before anything else, since the turn screen's steps cannot run while
    // a unit is selected.
    if (const UnitSelected* selection = GetSelection(player))
    {
        const Unit* unit = game.GetUnit(selection->GetSelected()->GetUnitId());
        // With no unit of the selected id in the game, no input is given this call.
        if (!unit)
            return;
        // Each step that returns true has given, or tried, its input, so at most one runs; Leave
        // always presses Escape.
        if (!Attack(player, *unit) && !MoveTowardsGoal(player, *unit) && !WaitInPlace(player, *unit))
            Leave(player, *unit);
        return;
    }
    if (GetBuyWindow(player))
    {
        BuyInWindow(player);
        return;
    }
    // Saving is allowed exactly while the side may give orders: not while
    // the match still works through the last one.
    if (!IsTurnScreen(player) || !game.CanSave())
        return;
    // Buying comes before selecting, and the turn ends only when neither has anything left to do.
    if (!Reinforce(player) && !SelectNextUnit(player))
        EndTurn(player);
}

void VersusPlay::StartTurnIfNew(const Game& game)
{
    // A change of either the side or the turn number counts as a new turn.
    if (game.GetCurrentTeam() == mTurnTeam && game.GetCurrentTurnNumber() == mTurn)
        return;
    mTurnTeam = game.GetCurrentTeam();
    mTurn = game.GetCurrentTurnNumber();
    mBought = false;
    // Units put down last turn may be selected again.
    mLeftAlone.clear();
    // The capturing infantry's city became the side's at this turn's start.
    if (const Unit* capturer = game.GetUnit(mCapturer))
    {
        const Map* map = game.GetMap();
        // Taken means the capturer stands on a city its own team now owns; once set, IsCapturing
        // is false for good.
        if (map->GetTerrainType(capturer->GetTileX(), capturer->GetTileY()) == TERRAIN_TYPE_CITY &&
            map->GetOwner(capturer->GetTileX(), capturer->GetTileY()) == capturer->GetTeam())
            mCaptured = true;
    }
}

// Infantry, or a tank when the side buys all it can and has the money.
bool VersusPlay::Reinforce(TestPlayer& player)
{
    const Game& game = player.GetGame();
    const int money = game.GetTeamMoney(game.GetCurrentTeam());
    int factoryX = 0;
    int factoryY = 0;
    // Nothing to buy once bought this turn, without a free own factory, or with less money than an
    // infantry costs.
    if (mBought || !FindOwnFreeFactory(game, factoryX, factoryY) || money < Unit::GetCost(UNIT_TYPE_INFANTRY))
        return false;
    if (GetMark(player, factoryX, factoryY) != MapView::ACTION_INDICATOR_BUY)
    {
        player.Fail("an own free factory is not marked for buying");
        // Setting mBought logs the mismatch once per turn instead of every call.
        mBought = true;
        return false;
    }
    // On false the mini map was clicked to scroll the camera; mBought stays false so the next call
    // clicks the factory again.
    if (player.ClickTile(factoryX, factoryY))
    {
        mBought = true;
        // Money is read before the window opens: with ALL_OUT and less than a tank's cost, it buys
        // infantry.
        const bool tank = mReinforcement == Reinforcement::ALL_OUT && money >= Unit::GetCost(UNIT_TYPE_TANK);
        mBuying = tank ? UNIT_TYPE_TANK : UNIT_TYPE_INFANTRY;
        player.Expect("open the factory's window", [&player] { return GetBuyWindow(player) != nullptr; });
    }
    return true;
}

// Spread over calls: the first selects the matching row, a later one clicks the buy button, each
// with its own expectation.
bool VersusPlay::BuyInWindow(TestPlayer& player)
{
    const BuyUnit* window = GetBuyWindow(player);
    const std::vector<BuyUnit::RowWidgets>& rows = window->GetRows();
    unsigned long row = 0;
    while (row < rows.size() && rows[row].mType != mBuying)
        ++row;
    // Escape closes the window; mBought is already true, so the turn goes on without a buy.
    if (row == rows.size())
    {
        player.Fail("the factory does not offer what the side buys");
        player.PressKey("Escape");
        return true;
    }
    if (window->GetChosenRow() != row)
    {
        player.ClickWidget(*rows[row].mName);
        player.Expect("choose a row", [&player, row] {
            const BuyUnit* shown = GetBuyWindow(player);
            return shown && shown->GetChosenRow() == row;
        });
        return true;
    }
    const Game& game = player.GetGame();
    const Team team = game.GetCurrentTeam();
    // Snapshot taken before the click: with money 3000 and a cost of 1000, the check wants exactly
    // one more unit, money 2000 and the turn screen back.
    const int count = game.GetUnitCount();
    const int money = game.GetTeamMoney(team);
    const int cost = Unit::GetCost(mBuying);
    player.ClickWidget(*window->GetBuyButton());
    ++mBuys;
    player.Expect("buy", [&player, &game, team, count, money, cost] {
        return game.GetUnitCount() == count + 1 && game.GetTeamMoney(team) == money - cost && IsTurnScreen(player);
    });
    return true;
}

bool VersusPlay::SelectNextUnit(TestPlayer& player)
{
    const Game& game = player.GetGame();
    for (int i = 0; i < game.GetUnitCount(); ++i)
    {
        const Unit* unit = game.GetUnitByIndex(i);
        // Units already done, carried, or put down this turn are passed over; the first in index
        // order that may act is taken.
        if (unit->GetTeam() != game.GetCurrentTeam() || unit->IsInTransport() || unit->IsDoneTurn() ||
            mLeftAlone.count(unit->GetUnitId()))
            continue;
        if (GetMark(player, unit->GetTileX(), unit->GetTileY()) != MapView::ACTION_INDICATOR_SELECT)
        {
            player.Fail("a unit that may act is not marked for selection");
            // Returns true without an input so this call ends; the unit is skipped from now on.
            mLeftAlone.insert(unit->GetUnitId());
            return true;
        }
        const UnitId id = unit->GetUnitId();
        // If the mini map was clicked instead, no expectation is set and the same unit is picked
        // again next call.
        if (player.ClickTile(unit->GetTileX(), unit->GetTileY()))
        {
            player.Expect("select a unit", [&player, id] {
                const UnitSelected* selection = GetSelection(player);
                return selection && selection->GetSelected()->GetUnitId() == id;
            });
        }
        return true;
    }
    return false;
}

// The weakest enemy marked for attack.
bool VersusPlay::Attack(TestPlayer& player, const Unit& unit)
{
    const Game& game = player.GetGame();
    const Map* map = game.GetMap();
    // Strict less-than keeps the first in scan order among enemies of equal health.
    const Unit* target = nullptr;
    for (int y = 0; y < map->GetTileCountY(); ++y)
    {
        for (int x = 0; x < map->GetTileCountX(); ++x)
        {
            if (GetMark(player, x, y) != MapView::ACTION_INDICATOR_ATTACK)
                continue;
            const Unit* enemy = game.GetUnit(x, y);
            // A mark without an enemy is logged on each call it shows, and the scan goes on.
            if (!enemy || enemy->GetTeam() == unit.GetTeam())
            {
                player.Fail("an attack is offered on a tile without an enemy");
                continue;
            }
            if (!target || enemy->GetHealth() < target->GetHealth())
                target = enemy;
        }
    }
    if (!target)
        return false;
    const UnitId targetId = target->GetUnitId();
    const UnitId id = unit.GetUnitId();
    // Kept by value for the check, since the target may be gone once the battle ends.
    const int health = target->GetHealth();
    if (player.ClickTile(target->GetTileX(), target->GetTileY()))
    {
        ++mAttacks;
        player.Expect("attack", [&player, &game, targetId, health, id] {
            const Unit* hit = game.GetUnit(targetId);
            const Unit* attacker = game.GetUnit(id);
            // A miss leaves the target whole, but the attacker has fired.
            return (!hit || hit->GetHealth() < health || !attacker || attacker->HasAttackedThisTurn()) &&
                   player.IsResting() && !GetSelection(player);
        });
    }
    return true;
}

// To the marked tile nearest the goal, if that is nearer than here.
bool VersusPlay::MoveTowardsGoal(TestPlayer& player, const Unit& unit)
{
    const Game& game = player.GetGame();
    const Map* map = game.GetMap();
    int goalX = 0;
    int goalY = 0;
    if (unit.HasMovedThisTurn() || !FindGoal(game, unit, goalX, goalY))
        return false;
    // Only infantry may end on the capital; other units skip capital tiles.
    const bool mayEnterCapital = unit.GetUnitType() == UNIT_TYPE_INFANTRY;
    // Starting from the current distance means only strictly nearer tiles win: at distance 5 with
    // marks at 5 and 4, the tile at 4 is chosen.
    int best = map->GetDistance(unit.GetTileX(), unit.GetTileY(), goalX, goalY);
    int bestX = -1;
    int bestY = -1;
    for (int y = 0; y < map->GetTileCountY(); ++y)
    {
        for (int x = 0; x < map->GetTileCountX(); ++x)
        {
            if (GetMark(player, x, y) != MapView::ACTION_INDICATOR_MOVE ||
                (!mayEnterCapital && map->GetTerrainType(x, y) == TERRAIN_TYPE_CAPITAL_CITY))
                continue;
            const int distance = map->GetDistance(x, y, goalX, goalY);
            if (distance < best)
            {
                best = distance;
                bestX = x;
                bestY = y;
            }
        }
    }
    // No nearer marked tile: false hands the unit to WaitInPlace or Leave.
    if (bestX < 0)
        return false;
    const UnitId id = unit.GetUnitId();
    const int fromX = unit.GetTileX();
    const int fromY = unit.GetTileY();
    if (player.ClickTile(bestX, bestY))
    {
        ++mMoves;
        player.Expect("move", [&game, id, fromX, fromY] {
            const Unit* moved = game.GetUnit(id);
            // An ambush may stop it short; it has moved all the same.
            return !moved || (moved->HasMovedThisTurn() && (moved->GetTileX() != fromX || moved->GetTileY() != fromY));
        });
    }
    return true;
}

// A unit that has moved and has nothing to fire at waits: a click on its
// own tile.
bool VersusPlay::WaitInPlace(TestPlayer& player, const Unit& unit)
{
    // A unit that has not moved and cannot get nearer falls through to Leave instead.
    if (!unit.HasMovedThisTurn())
        return false;
    const Game& game = player.GetGame();
    const UnitId id = unit.GetUnitId();
    if (player.ClickTile(unit.GetTileX(), unit.GetTileY()))
    {
        player.Expect("wait", [&player, &game, id] {
            const Unit* waited = game.GetUnit(id);
            return waited && waited->IsDoneTurn() && IsTurnScreen(player);
        });
    }
    return true;
}

// Nothing to do for it this turn: Escape puts it down where it stands (a
// capturing infantry stays on its city).
void VersusPlay::Leave(TestPlayer& player, const Unit& unit)
{
    const Game& game = player.GetGame();
    const UnitId id = unit.GetUnitId();
    const int tileX = unit.GetTileX();
    const int tileY = unit.GetTileY();
    // Inserted before the key so SelectNextUnit skips the unit for the rest of the turn.
    mLeftAlone.insert(id);
    player.PressKey("Escape");
    player.Expect("put a unit down", [&player, &game, id, tileX, tileY] {
        const Unit* left = game.GetUnit(id);
        return left && left->GetTileX() == tileX && left->GetTileY() == tileY && IsTurnScreen(player);
    });
}

void VersusPlay::EndTurn(TestPlayer& player)
{
    const Game& game = player.GetGame();
    const Team team = game.GetCurrentTeam();
    // Kept by value: any change of side or turn number, or the mission's end, shows the turn has
    // ended.
    const int turn = game.GetCurrentTurnNumber();
    // By the button and by Return, in turn.
    if (mEndTurns++ % 2 == 0)
        player.ClickWidget(*player.GetView().GetSideBarWidget()->GetEndTurnButton());
    else
        player.PressKey("Return");
    player.Expect("end the turn", [&game, team, turn] {
        return game.GetCurrentTeam() != team || game.GetCurrentTurnNumber() != turn ||
               game.GetCurrentState() == Game::STATE_MISSION_OVER;
    });
}

bool VersusPlay::IsCapturing(const Unit& unit) const
{
    return unit.GetUnitId() == mCapturer && !mCaptured;
}

bool VersusPlay::FindGoal(const Game& game, const Unit& unit, int& goalX, int& goalY)
{
    const Map* map = game.GetMap();
    // Set only here, so the first infantry asked about stays the capturer for the whole run.
    if (mCapturer == INVALID_UNIT_ID && unit.GetUnitType() == UNIT_TYPE_INFANTRY)
        mCapturer = unit.GetUnitId();
    const bool capturing = IsCapturing(unit);
    const bool infantry = unit.GetUnitType() == UNIT_TYPE_INFANTRY;
    // INT_MAX stands for no wanted tile; FindGoal returns false then.
    int best = INT_MAX;
    for (int y = 0; y < map->GetTileCountY(); ++y)
    {
        for (int x = 0; x < map->GetTileCountX(); ++x)
        {
            const TerrainType terrain = map->GetTerrainType(x, y);
            const Unit* there = game.GetUnit(x, y);
            bool wanted = false;
            // The capturer wants cities not its own, other infantry the enemy capital, other units
            // any enemy unit not carried.
            if (capturing)
                wanted = terrain == TERRAIN_TYPE_CITY && map->GetOwner(x, y) != unit.GetTeam();
            else if (infantry)
                wanted = terrain == TERRAIN_TYPE_CAPITAL_CITY && map->GetOwner(x, y) != unit.GetTeam();
            else
                wanted = there && there->GetTeam() != unit.GetTeam() && !there->IsInTransport();
            const int distance = map->GetDistance(unit.GetTileX(), unit.GetTileY(), x, y);
            // Strict less-than keeps the first tile in scan order among equally near goals.
            if (wanted && distance < best)
            {
                best = distance;
                goalX = x;
                goalY = y;
            }
        }
    }
    return best < INT_MAX;
}

void VersusPlay::WriteResult(std::ostream& out) const
{
    // Appended after TestPlayer's own lines in the result file.
    out << "captured " << (mCaptured ? 1 : 0) << "\n"
        << "attacks " << mAttacks << "\n"
        << "moves " << mMoves << "\n"
        << "buys " << mBuys << "\n"
        << "end-turns " << mEndTurns << "\n";
}
