#include "test_player.h"

#include "match_scenario.h"

#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_layout.h"
#include "game_view/mini_map_view2.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/building_captured.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/do_battle.h"
#include "game_view/states/mission_over.h"
#include "game_view/states/prepare_for_battle.h"
#include "game_view/states/show_money_from_cities.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/turn_start.h"
#include "game_view/states/unit_ambushed.h"
#include "game_view/states/unit_moving.h"
#include "game_view/states/unit_repaired.h"
#include "game_view/states/unit_selected.h"
#include "gui/gui.h"
#include "gui/widget.h"
#include "rendering/render_sys.h"
#include "support/screen/in_process_display.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace GameViewStates;

namespace
{
    // A match that goes on past this has gone wrong: the mission is won
    // well before.
    const int TURN_CAP = 30;
    // Frames a screen may take to rest after an input: a move across the
    // board or a battle takes a couple of seconds at the top speed.
    const int REST_FRAMES = 900;
    // Frames after an input has reached the program before the next one,
    // so that the program has acted on it (its state switches a frame
    // later).
    const int INPUT_GAP = 4;
    // Without a single input for this long in its own turns, in seconds of
    // the frames' time, the player is stuck (the other side's turns take
    // what they take).
    const float STALL_SECONDS = 60.0f;
    // The match opens behind the program's own curtain; states shown before
    // it has gone are not photographed.
    const float OPENING_SECONDS = 3.0f;
    // Frames the run goes on after the mission's end at most, for its
    // screen to be photographed.
    const int OVER_FRAMES = 300;

    // A state's name for its screenshot, and how long into it the shot is
    // taken: a moment into each move or battle, the turn screen once the
    // banner's wipe has gone; the income state lasts a single frame.
    struct StateShot
    {
        std::string name;
        float seconds;
    };

    StateShot ShotOf(const GameViewState* state)
    {
        if (dynamic_cast<const TurnStart*>(state))
            return {"turn-start", 0.4f};
        if (dynamic_cast<const TurnInProgress*>(state))
            return {"turn-in-progress", 1.0f};
        if (dynamic_cast<const UnitSelected*>(state))
            return {"unit-selected", 0.1f};
        if (dynamic_cast<const UnitMoving*>(state))
            return {"unit-moving", 0.1f};
        if (dynamic_cast<const PrepareForBattle*>(state))
            return {"prepare-for-battle", 0.05f};
        if (dynamic_cast<const DoBattle*>(state))
            return {"do-battle", 0.3f};
        if (dynamic_cast<const BuildingCaptured*>(state))
            return {"building-captured", 0.4f};
        if (dynamic_cast<const UnitRepaired*>(state))
            return {"unit-repaired", 0.4f};
        if (dynamic_cast<const UnitAmbushed*>(state))
            return {"unit-ambushed", 0.4f};
        if (dynamic_cast<const ShowMoneyFromCities*>(state))
            return {"money-from-cities", 0.0f};
        if (dynamic_cast<const BuyUnit*>(state))
            return {"buy-unit", 0.2f};
        if (dynamic_cast<const MissionOver*>(state))
            return {"mission-over", 0.5f};
        return {"", 0.0f};
    }

    const char* DisplayName()
    {
        const char* display = std::getenv("DISPLAY");
        return display ? display : ":0";
    }

    // The clicks and key presses that have reached the program, counted by
    // their ends as SDL queues them, just before the GUI reads them; and the
    // keys pressed down.
    int gInputEndsSeen = 0;
    int gKeyDownsSeen = 0;

    int CountInputEnds(const SDL_Event* event)
    {
        if (event->type == SDL_MOUSEBUTTONUP || event->type == SDL_KEYUP)
            ++gInputEndsSeen;
        if (event->type == SDL_KEYDOWN)
            ++gKeyDownsSeen;
        return 1;
    }
}

TestPlayer::TestPlayer(GameView& view, MatchScenario& scenario, const std::string& outputFolder)
    : mView(view), mScenario(scenario), mOutputFolder(outputFolder), mInput(DisplayName()), mDone(false),
      mInputsGiven(0), mKeyDownsGiven(0), mCooldown(0), mHasExpectation(false), mLastState(nullptr), mStateFrames(0),
      mStateSeconds(0.0f), mLastDt(0.0f), mRunSeconds(0.0f), mFrames(0), mActions(0), mOverFrames(0), mEndChecked(false),
      mIdleSeconds(0.0f), mStart(std::chrono::steady_clock::now())
{
    gInputEndsSeen = 0;
    gKeyDownsSeen = 0;
    SDL_SetEventFilter(CountInputEnds);
}

const Game& TestPlayer::GetGame() const
{
    return mView.GetGame();
}

void TestPlayer::FrameShown()
{
    if (mDone)
        return;
    ++mFrames;
    CountStateFrames();
    ShootStateOnce();
    const Game& game = GetGame();
    if (game.GetCurrentState() == Game::STATE_MISSION_OVER)
    {
        EndAfterMission();
        return;
    }
    if (game.GetCurrentTurnNumber() > TURN_CAP)
    {
        Fail("turn cap passed without a mission end");
        Finish();
        return;
    }
    if (game.IsDisconnected())
    {
        Fail("the connection broke");
        Finish();
        return;
    }
    if (!game.IsCurrentTeamLocalUser())
        mIdleSeconds = 0.0f;
    if (mIdleSeconds > STALL_SECONDS)
    {
        Fail("no input for " + std::to_string(static_cast<int>(STALL_SECONDS)) + " s");
        Finish();
        return;
    }
    if (!mHeldKey.empty())
    {
        ReleaseHeldKey();
        return;
    }
    // The X server passes input on in its own time, which frames run back
    // to back do not wait for: the frames after an input count only once
    // the program has it.
    if (gInputEndsSeen < mInputsGiven)
        return;
    if (mCooldown > 0)
    {
        --mCooldown;
        return;
    }
    if (!CheckExpectation() || IsShotPending())
        return;
    mScenario.Act(*this);
}

void TestPlayer::FrameUpdated(float dt)
{
    mLastDt = dt;
    mRunSeconds += dt;
    mIdleSeconds += dt;
}

void TestPlayer::CountStateFrames()
{
    const GameViewState* state = mView.GetState();
    if (state != mLastState)
    {
        mLastState = state;
        mStateFrames = 0;
        mStateSeconds = 0.0f;
    }
    else
    {
        mStateSeconds += mLastDt;
    }
    ++mStateFrames;
}

void TestPlayer::ShootStateOnce()
{
    const StateShot shot = ShotOf(mView.GetState());
    if (shot.name.empty() || mRunSeconds < OPENING_SECONDS || mStateSeconds < shot.seconds ||
        mShotStates.count(shot.name))
        return;
    mShotStates.insert(shot.name);
    Shoot(shot.name);
}

// The first time a state shows, the player lets it be photographed before
// it acts on it.
bool TestPlayer::IsShotPending() const
{
    const StateShot shot = ShotOf(mView.GetState());
    return !shot.name.empty() && mRunSeconds >= OPENING_SECONDS && !mShotStates.count(shot.name);
}

// False while the last input's effect is still playing out.
bool TestPlayer::CheckExpectation()
{
    if (!mHasExpectation)
        return true;
    if (!mExpectation.holds() && !IsResting())
    {
        if (++mExpectation.frames > REST_FRAMES)
        {
            Fail(mExpectation.action + ": the screen never came to rest");
            Finish();
        }
        return false;
    }
    mHasExpectation = false;
    if (!mExpectation.holds())
        Fail(mExpectation.action + ": the match did not change as meant");
    return true;
}

// Once the mission-over screen has been photographed: the last checks, then
// the end of the run as soon as the scenario lets it end.
void TestPlayer::EndAfterMission()
{
    if (++mOverFrames < OVER_FRAMES && !mShotStates.count("mission-over"))
        return;
    if (!mEndChecked)
    {
        mEndChecked = true;
        if (mHasExpectation && !mExpectation.holds())
            Fail(mExpectation.action + ": the match did not change as meant");
        mHasExpectation = false;
        mScenario.CheckEnd(*this);
    }
    if (mScenario.MayEndRun(*this))
    {
        Finish();
    }
    else if (mIdleSeconds > STALL_SECONDS)
    {
        Fail("the run could not end");
        Finish();
    }
}

bool TestPlayer::IsResting() const
{
    if (mView.IsStateQueued())
        return false;
    const GameViewState* state = mView.GetState();
    return state && !dynamic_cast<const TurnStart*>(state) && !dynamic_cast<const UnitMoving*>(state) &&
           !dynamic_cast<const PrepareForBattle*>(state) && !dynamic_cast<const DoBattle*>(state) &&
           !dynamic_cast<const BuildingCaptured*>(state) && !dynamic_cast<const UnitRepaired*>(state) &&
           !dynamic_cast<const UnitAmbushed*>(state) && !dynamic_cast<const ShowMoneyFromCities*>(state);
}

bool TestPlayer::IsLocalTurnResting() const
{
    return IsResting() && mView.GetUpdateGame() && GetGame().IsCurrentTeamLocalUser();
}

bool TestPlayer::ClickTile(int tileX, int tileY)
{
    int x = 0;
    int y = 0;
    mView.GetMapView()->GetTileCenterScreenCoords(tileX, tileY, x, y);
    const RenderSys* render = RenderSys::GetSingleton();
    // Anywhere on the map part of the screen, clear of its edges (where the
    // camera scrolls) and of the bar.
    const int bottom = mView.GetSideBarWidget()->GetY() - 12;
    if (x >= 12 && y >= 12 && x < render->GetScreenSizeX() - 12 && y < bottom)
    {
        if (mInput.ClickAt(x, y))
            ++mInputsGiven;
        mIdleSeconds = 0.0f;
        return true;
    }
    const MiniMapView2* miniMap = mView.GetSideBarWidget()->GetMiniMap();
    const MiniMapLayout& layout = miniMap->GetLayout();
    int worldX = 0;
    int worldY = 0;
    mView.GetMapView()->GetTileCenter(tileX, tileY, worldX, worldY);
    if (mInput.ClickAt(miniMap->GetX() + layout.GetOffsetX() + static_cast<int>(worldX * layout.GetScale()),
                       miniMap->GetY() + layout.GetOffsetY() + static_cast<int>(worldY * layout.GetScale())))
        ++mInputsGiven;
    // The camera glides there.
    mCooldown = 30;
    return false;
}

void TestPlayer::ClickWidget(const Widget& widget)
{
    if (mInput.ClickAt(widget.GetX() + widget.GetSizeX() / 2, widget.GetY() + widget.GetSizeY() / 2))
        ++mInputsGiven;
    mIdleSeconds = 0.0f;
    mCooldown = INPUT_GAP;
}

// Held down over a frame, as a person holds it: a press and its release
// that reach the program together never show in the frame's key state,
// which the banners read for Space.
void TestPlayer::PressKey(const std::string& key)
{
    if (mInput.KeyDown(key))
    {
        mHeldKey = key;
        ++mKeyDownsGiven;
    }
    mIdleSeconds = 0.0f;
    mCooldown = INPUT_GAP;
}

// Once a frame has run with the held key down.
void TestPlayer::ReleaseHeldKey()
{
    if (gKeyDownsSeen < mKeyDownsGiven)
        return;
    if (mInput.KeyUp(mHeldKey))
        ++mInputsGiven;
    mHeldKey.clear();
}

void TestPlayer::Expect(const std::string& action, const std::function<bool()>& holds)
{
    ++mActions;
    mHasExpectation = true;
    mExpectation = Expectation{action, holds, 0};
    mCooldown = INPUT_GAP;
}

void TestPlayer::Fail(const std::string& line)
{
    const std::string full = "turn " + std::to_string(GetGame().GetCurrentTurnNumber()) + ": " + line;
    std::fprintf(stderr, "CHECK FAILED %s\n", full.c_str());
    mFailures.push_back(full);
}

void TestPlayer::Shoot(const std::string& name)
{
    CaptureShownFrame().SavePng(mOutputFolder + "/" + name + ".png");
}

void TestPlayer::Finish()
{
    mDone = true;
    const Game& game = GetGame();
    MemoryDataStream match;
    MemoryDataStream players;
    if (!game.SaveMapUnitAndGamestate(match) || !game.SavePlayers(players))
        Fail("the match could not be written");
    std::ofstream(mOutputFolder + "/match.bin", std::ios::binary) << match.GetBytes();
    std::ofstream(mOutputFolder + "/players.bin", std::ios::binary) << players.GetBytes();
    WriteResult();
    Gui::GetSingleton()->SetQuit();
}

void TestPlayer::WriteResult()
{
    const Game& game = GetGame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
    std::ofstream result(mOutputFolder + "/result.txt");
    result << "over " << (game.GetCurrentState() == Game::STATE_MISSION_OVER ? 1 : 0) << "\n"
           << "turn " << game.GetCurrentTurnNumber() << "\n"
           << "actions " << mActions << "\n"
           << "frames " << mFrames << "\n"
           << "seconds " << static_cast<int>(seconds) << "\n"
           << "failures " << mFailures.size() << "\n";
    mScenario.WriteResult(result);
}
