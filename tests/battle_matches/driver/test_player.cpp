#include "test_player.h"

#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_layout.h"
#include "game_view/mini_map_view2.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/building_captured.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/do_battle.h"
#include "game_view/states/prepare_for_battle.h"
#include "game_view/states/show_money_from_cities.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/turn_start.h"
#include "game_view/states/unit_ambushed.h"
#include "game_view/states/unit_moving.h"
#include "game_view/states/unit_repaired.h"
#include "game_view/states/unit_selected.h"
#include "game_view/unit_view.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/render_sys.h"
#include "support/screen/in_process_display.h"
#include "support/screen/picture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace GameViewStates;

namespace
{
    // Ends a match that does not end: the mission is won well before.
    const int TURN_CAP = 30;
    // Frames a screen may take to rest after an action (animations at the
    // top speed take a second or two).
    const int REST_FRAMES = 1200;
    // Frames between two inputs, so that each is read before the next.
    const int INPUT_GAP = 4;
    // Frames of the computer's or the other person's turn included.
    const int STALL_FRAMES = 1800;

    const char* DisplayName()
    {
        const char* display = std::getenv("DISPLAY");
        return display ? display : ":0";
    }

    // The state's name for its screenshot, for the states a match shows.
    std::string StateName(const GameViewState* state)
    {
        if (dynamic_cast<const TurnStart*>(state))
            return "turn-start";
        if (dynamic_cast<const TurnInProgress*>(state))
            return "turn-in-progress";
        if (dynamic_cast<const UnitSelected*>(state))
            return "unit-selected";
        if (dynamic_cast<const UnitMoving*>(state))
            return "unit-moving";
        if (dynamic_cast<const PrepareForBattle*>(state))
            return "prepare-for-battle";
        if (dynamic_cast<const DoBattle*>(state))
            return "do-battle";
        if (dynamic_cast<const BuildingCaptured*>(state))
            return "building-captured";
        if (dynamic_cast<const UnitRepaired*>(state))
            return "unit-repaired";
        if (dynamic_cast<const UnitAmbushed*>(state))
            return "unit-ambushed";
        if (dynamic_cast<const ShowMoneyFromCities*>(state))
            return "money-from-cities";
        if (dynamic_cast<const BuyUnit*>(state))
            return "buy-unit";
        return "";
    }

    bool IsBanner(const GameViewState* state)
    {
        return dynamic_cast<const TurnStart*>(state) || dynamic_cast<const BuildingCaptured*>(state) ||
               dynamic_cast<const UnitRepaired*>(state) || dynamic_cast<const UnitAmbushed*>(state);
    }
}

TestPlayer::TestPlayer(Game* game, GameView* view, const std::string& outputFolder)
    : mGame(game), mView(view), mOutputFolder(outputFolder), mInput(DisplayName()), mFrames(0), mCooldown(0),
      mDone(false), mHasExpectation(false), mTurn(0), mTurnTeam(TEAM_NOBODY), mBought(false), mEndTurns(0),
      mCapturer(INVALID_UNIT_ID), mCaptured(false), mActions(0), mFramesWithoutAction(0)
{
}

void TestPlayer::FrameShown()
{
    if (mDone)
        return;
    ++mFrames;
    ShootStateOnce();
    if (mGame->GetCurrentState() == Game::STATE_MISSION_OVER)
    {
        Finish();
        return;
    }
    if (mGame->GetCurrentTurnNumber() > TURN_CAP)
    {
        Fail("turn cap passed without a mission end");
        Finish();
        return;
    }
    if (mGame->IsDisconnected())
    {
        Fail("the connection broke");
        Finish();
        return;
    }
    if (mCooldown > 0)
    {
        --mCooldown;
        return;
    }
    // A player that finds nothing it can do for half a minute is stuck.
    if (++mFramesWithoutAction > STALL_FRAMES)
    {
        Fail("no action for " + std::to_string(STALL_FRAMES) + " frames");
        Finish();
        return;
    }
    if (mHasExpectation)
    {
        if (!Resting())
        {
            if (++mExpectation.frames > REST_FRAMES)
            {
                Fail(mExpectation.action + ": the screen never came to rest");
                Finish();
            }
            return;
        }
        mHasExpectation = false;
        if (!mExpectation.holds())
            Fail(mExpectation.action + ": the match did not change as meant");
    }
    Act();
}

bool TestPlayer::Resting() const
{
    if (mView->IsStateQueued() || !mView->GetUpdateGame())
        return false;
    const GameViewState* state = mView->GetState();
    return dynamic_cast<const TurnInProgress*>(state) || dynamic_cast<const UnitSelected*>(state) ||
           dynamic_cast<const BuyUnit*>(state);
}

void TestPlayer::Expect(const std::string& action, const std::function<bool()>& holds)
{
    ++mActions;
    mFramesWithoutAction = 0;
    mHasExpectation = true;
    mExpectation = Expectation{action, holds, 0};
    mCooldown = INPUT_GAP;
}

void TestPlayer::Fail(const std::string& line)
{
    const std::string full = "turn " + std::to_string(mGame->GetCurrentTurnNumber()) + ": " + line;
    std::fprintf(stderr, "CHECK FAILED %s\n", full.c_str());
    mFailures.push_back(full);
}

void TestPlayer::Act()
{
    const GameViewState* state = mView->GetState();
    if (mView->IsStateQueued() || !state)
        return;
    if (IsBanner(state))
    {
        mInput.Key("space");
        mCooldown = INPUT_GAP;
        return;
    }
    if (!mGame->IsCurrentTeamLocalUser() || !mView->GetUpdateGame())
        return;
    if (mGame->GetCurrentTeam() != mTurnTeam || mGame->GetCurrentTurnNumber() != mTurn)
    {
        mTurnTeam = mGame->GetCurrentTeam();
        mTurn = mGame->GetCurrentTurnNumber();
        mBought = false;
        mLeftAlone.clear();
    }
    if (dynamic_cast<const TurnInProgress*>(state))
        ActInTurn();
    else if (dynamic_cast<const UnitSelected*>(state))
        ActOnSelection();
    else if (dynamic_cast<const BuyUnit*>(state))
        ActInBuyWindow();
}

void TestPlayer::ActInTurn()
{
    if (!mGame->CanSave())
        return;
    const Team team = mGame->GetCurrentTeam();
    if (team != TEAM_ALLIES)
    {
        EndTurn();
        return;
    }
    const MapView* map = mView->GetMapView();
    // The capturing infantry's city has become the allies'.
    if (const Unit* capturer = mGame->GetUnit(mCapturer))
    {
        const Map* board = mGame->GetMap();
        if (board->GetTerrainType(capturer->GetTileX(), capturer->GetTileY()) == TERRAIN_TYPE_CITY &&
            board->GetOwner(capturer->GetTileX(), capturer->GetTileY()) == TEAM_ALLIES)
            mCaptured = true;
    }

    // Infantry from a free factory, through its window.
    int factoryX = 0;
    int factoryY = 0;
    if (!mBought && FindOwnFreeFactory(factoryX, factoryY) &&
        mGame->GetTeamMoney(team) >= Unit::GetCost(UNIT_TYPE_INFANTRY))
    {
        if (map->GetActionIndicator(factoryX, factoryY) != MapView::ACTION_INDICATOR_BUY)
            Fail("an own free factory is not offered for buying");
        if (ClickTile(factoryX, factoryY))
        {
            mBought = true;
            Expect("open the factory", [this] { return dynamic_cast<const BuyUnit*>(mView->GetState()); });
        }
        return;
    }

    // The next unit that may act, marked for selection.
    for (int i = 0; i < mGame->GetUnitCount(); ++i)
    {
        const Unit* unit = mGame->GetUnitByIndex(i);
        if (unit->GetTeam() != team || unit->IsInTransport() || unit->IsDoneTurn() ||
            mLeftAlone.count(unit->GetUnitId()))
            continue;
        if (map->GetActionIndicator(unit->GetTileX(), unit->GetTileY()) != MapView::ACTION_INDICATOR_SELECT)
        {
            Fail("a unit that may act is not marked for selection");
            mLeftAlone.insert(unit->GetUnitId());
            return;
        }
        const UnitId id = unit->GetUnitId();
        if (ClickTile(unit->GetTileX(), unit->GetTileY()))
        {
            Expect("select a unit", [this, id] {
                const UnitSelected* selected = dynamic_cast<const UnitSelected*>(mView->GetState());
                return selected && selected->GetSelected()->GetUnitId() == id;
            });
        }
        return;
    }
    EndTurn();
}

void TestPlayer::ActOnSelection()
{
    const UnitSelected* selected = dynamic_cast<const UnitSelected*>(mView->GetState());
    const Unit* unit = mGame->GetUnit(selected->GetSelected()->GetUnitId());
    if (!unit)
        return;
    const UnitId id = unit->GetUnitId();
    const MapView* map = mView->GetMapView();
    const Map* board = mGame->GetMap();

    // Fire at whatever is marked.
    for (int y = 0; y < board->GetTileCountY(); ++y)
    {
        for (int x = 0; x < board->GetTileCountX(); ++x)
        {
            if (map->GetActionIndicator(x, y) != MapView::ACTION_INDICATOR_ATTACK)
                continue;
            const Unit* target = mGame->GetUnit(x, y);
            if (!target)
            {
                Fail("an attack is offered on an empty tile");
                return;
            }
            const UnitId targetId = target->GetUnitId();
            const int health = target->GetHealth();
            if (ClickTile(x, y))
            {
                Expect("attack", [this, targetId, health, id] {
                    const Unit* hit = mGame->GetUnit(targetId);
                    const Unit* attacker = mGame->GetUnit(id);
                    return (!hit || hit->GetHealth() < health || !attacker || attacker->HasAttackedThisTurn()) &&
                           dynamic_cast<const TurnInProgress*>(mView->GetState());
                });
            }
            return;
        }
    }

    int goalX = 0;
    int goalY = 0;
    const bool hasGoal = FindGoal(unit, goalX, goalY);
    if (unit->HasMovedThisTurn())
    {
        // Done here: the own tile means wait.
        if (ClickTile(unit->GetTileX(), unit->GetTileY()))
            Expect("wait", [this, id] {
                const Unit* waited = mGame->GetUnit(id);
                return waited && waited->IsDoneTurn();
            });
        return;
    }

    // Move to the marked tile nearest the goal, if it comes nearer.
    int bestX = -1;
    int bestY = -1;
    int best = hasGoal ? board->GetDistance(unit->GetTileX(), unit->GetTileY(), goalX, goalY) : 0;
    if (hasGoal)
    {
        for (int y = 0; y < board->GetTileCountY(); ++y)
            for (int x = 0; x < board->GetTileCountX(); ++x)
                if (map->GetActionIndicator(x, y) == MapView::ACTION_INDICATOR_MOVE &&
                    board->GetDistance(x, y, goalX, goalY) < best)
                {
                    best = board->GetDistance(x, y, goalX, goalY);
                    bestX = x;
                    bestY = y;
                }
    }
    if (bestX < 0)
    {
        // Nothing to do: Escape leaves the unit as it stands (a capturing
        // infantry stays on its city).
        mLeftAlone.insert(id);
        mInput.Key("Escape");
        Expect("leave a unit", [this] { return dynamic_cast<const TurnInProgress*>(mView->GetState()); });
        return;
    }
    const int fromX = unit->GetTileX();
    const int fromY = unit->GetTileY();
    if (ClickTile(bestX, bestY))
    {
        Expect("move", [this, id, fromX, fromY] {
            const Unit* moved = mGame->GetUnit(id);
            // An ambush may stop it short; it has moved all the same.
            return !moved || (moved->HasMovedThisTurn() && (moved->GetTileX() != fromX || moved->GetTileY() != fromY));
        });
    }
}

void TestPlayer::ActInBuyWindow()
{
    const BuyUnit* window = dynamic_cast<const BuyUnit*>(mView->GetState());
    const std::vector<BuyUnit::RowWidgets>& rows = window->GetRows();
    if (rows.empty() || rows[0].mType != UNIT_TYPE_INFANTRY)
    {
        Fail("the factory does not offer infantry first");
        mInput.Key("Escape");
        mCooldown = INPUT_GAP;
        return;
    }
    if (window->GetChosenRow() != 0)
    {
        if (ClickWidget(rows[0].mName))
            mCooldown = INPUT_GAP;
        return;
    }
    const int count = mGame->GetUnitCount();
    const int money = mGame->GetTeamMoney(TEAM_ALLIES);
    if (ClickWidget(window->GetBuyButton()))
    {
        Expect("buy infantry", [this, count, money] {
            return mGame->GetUnitCount() == count + 1 &&
                   mGame->GetTeamMoney(TEAM_ALLIES) == money - Unit::GetCost(UNIT_TYPE_INFANTRY) &&
                   dynamic_cast<const TurnInProgress*>(mView->GetState());
        });
    }
}

void TestPlayer::EndTurn()
{
    const Team team = mGame->GetCurrentTeam();
    const int turn = mGame->GetCurrentTurnNumber();
    // By the button and by Return, in turn.
    if (mEndTurns++ % 2 == 0)
    {
        if (!ClickWidget(mView->GetSideBarWidget()->GetEndTurnButton()))
            return;
    }
    else
    {
        mInput.Key("Return");
    }
    Expect("end the turn", [this, team, turn] {
        return mGame->GetCurrentTeam() != team || mGame->GetCurrentTurnNumber() != turn ||
               mGame->GetCurrentState() == Game::STATE_MISSION_OVER;
    });
}

bool TestPlayer::ClickTile(int tileX, int tileY)
{
    int x = 0;
    int y = 0;
    mView->GetMapView()->GetTileCenterScreenCoords(tileX, tileY, x, y);
    const RenderSys* render = RenderSys::GetSingleton();
    // Anywhere on the map part of the screen, clear of its edges (where
    // the camera scrolls) and of the bar.
    const int bottom = mView->GetSideBarWidget()->GetY() - 12;
    if (x >= 12 && y >= 12 && x < render->GetScreenSizeX() - 12 && y < bottom)
    {
        mInput.ClickAt(x, y);
        return true;
    }
    // Off screen: a click on the mini map brings the camera over the tile.
    const MiniMapView2* miniMap = mView->GetSideBarWidget()->GetMiniMap();
    const MiniMapLayout& layout = miniMap->GetLayout();
    int worldX = 0;
    int worldY = 0;
    mView->GetMapView()->GetTileCenter(tileX, tileY, worldX, worldY);
    mInput.ClickAt(miniMap->GetX() + layout.GetOffsetX() + static_cast<int>(worldX * layout.GetScale()),
                   miniMap->GetY() + layout.GetOffsetY() + static_cast<int>(worldY * layout.GetScale()));
    mCooldown = 30;
    return false;
}

bool TestPlayer::ClickWidget(const Widget* widget)
{
    if (!widget)
        return false;
    mInput.ClickAt(widget->GetX() + widget->GetSizeX() / 2, widget->GetY() + widget->GetSizeY() / 2);
    return true;
}

void TestPlayer::ShootStateOnce()
{
    const std::string name = StateName(mView->GetState());
    if (name.empty() || mShotStates.count(name))
        return;
    mShotStates.insert(name);
    CaptureShownFrame().SavePng(mOutputFolder + "/" + name + ".png");
}

bool TestPlayer::FindGoal(const Unit* unit, int& goalX, int& goalY)
{
    const Map* board = mGame->GetMap();
    if (mCapturer == INVALID_UNIT_ID && unit->GetUnitType() == UNIT_TYPE_INFANTRY)
        mCapturer = unit->GetUnitId();
    const bool capturing = unit->GetUnitId() == mCapturer && !mCaptured;
    int best = 1 << 30;
    for (int y = 0; y < board->GetTileCountY(); ++y)
    {
        for (int x = 0; x < board->GetTileCountX(); ++x)
        {
            const TerrainType terrain = board->GetTerrainType(x, y);
            const bool wanted = capturing ? terrain == TERRAIN_TYPE_CITY && board->GetOwner(x, y) != unit->GetTeam()
                                          : terrain == TERRAIN_TYPE_CAPITAL_CITY &&
                                                board->GetOwner(x, y) != unit->GetTeam();
            const int distance = board->GetDistance(unit->GetTileX(), unit->GetTileY(), x, y);
            if (wanted && distance < best)
            {
                best = distance;
                goalX = x;
                goalY = y;
            }
        }
    }
    return best < (1 << 30);
}

bool TestPlayer::FindOwnFreeFactory(int& tileX, int& tileY) const
{
    const Map* board = mGame->GetMap();
    for (int y = 0; y < board->GetTileCountY(); ++y)
        for (int x = 0; x < board->GetTileCountX(); ++x)
            if (board->GetTerrainType(x, y) == TERRAIN_TYPE_FACTORY &&
                board->GetOwner(x, y) == mGame->GetCurrentTeam() && !mGame->GetUnit(x, y))
            {
                tileX = x;
                tileY = y;
                return true;
            }
    return false;
}

void TestPlayer::Finish()
{
    mDone = true;
    MemoryDataStream match;
    MemoryDataStream players;
    const bool saved = mGame->SaveMapUnitAndGamestate(match) && mGame->SavePlayers(players);
    if (!saved)
        Fail("the match could not be written");
    std::ofstream(mOutputFolder + "/match.bin", std::ios::binary) << match.GetBytes();
    std::ofstream(mOutputFolder + "/players.bin", std::ios::binary) << players.GetBytes();
    std::ofstream result(mOutputFolder + "/result.txt");
    result << "over " << (mGame->GetCurrentState() == Game::STATE_MISSION_OVER ? 1 : 0) << "\n"
           << "turn " << mGame->GetCurrentTurnNumber() << "\n"
           << "actions " << mActions << "\n"
           << "captured " << (mCaptured ? 1 : 0) << "\n"
           << "failures " << mFailures.size() << "\n";
    Gui::GetSingleton()->SetQuit();
}
