#include "game_view/game_view.h"

#include "audio/audio_sys.h"
#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/player.h"
#include "game/team.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/chat_window.h"
#include "game_view/game_view_state.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/building_captured.h"
#include "game_view/states/card_played.h"
#include "game_view/states/card_received.h"
#include "game_view/states/dialog.h"
#include "game_view/states/editor.h"
#include "game_view/states/mission_over.h"
#include "game_view/states/prepare_for_battle.h"
#include "game_view/states/show_money_from_cities.h"
#include "game_view/states/side_bar_state_opener.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/turn_start.h"
#include "game_view/states/unit_loading_for_transport.h"
#include "game_view/states/unit_moving.h"
#include "game_view/states/unit_repaired.h"
#include "game_view/states/unit_selected.h"
#include "game_view/states/unit_unloading_from_transport.h"
#include "game_view/states/units_merging.h"
#include "game_view/turn_info_widget.h"
#include "game_view/tutorial_widget.h"
#include "game_view/unit_view.h"
#include "gui/gui.h"
#include "gui/transitions/transition.h"
#include "gui/transitions/wipe.h"
#include "input/mouse.h"
#include "rendering/render_sys.h"
#include "rendering/screen_clip.h"
#include "utils/assert.h"
#include "utils/content_file_name.h"

#include <algorithm>

namespace
{
    bool UnitViewSortFunc(const UnitView* a, const UnitView* b)
    {
        int ax = 0;
        int ay = 0;
        int bx = 0;
        int by = 0;
        a->GetScreenPos(ax, ay);
        b->GetScreenPos(bx, by);
        return ay < by || (ay == by && ax < bx);
    }
}

GameView::GameView(Game* game, bool addToGui)
    : GroupWidget(0, 0), mGame(game), mMapView(nullptr), mCamera(nullptr), mState(nullptr), mNextState(nullptr),
      mNextStateHoldsPause(false), mScrollingEnabled(false), mSideBarWidget(nullptr), mSideBarStateOpener(nullptr), mChatWindow(nullptr), mSkipDialog(false),
      mTutorialWidget(nullptr), mWipe(nullptr), mMapVisible(true), mStartInEditor(false), mCameraMoved(false),
      mShownTeam(game->GetCurrentTeam())
{
    const RenderSys* renderSys = RenderSys::GetSingleton();
    mMapView = new MapView(this, game->GetMap());
    mCamera = new Camera(renderSys->GetScreenSizeX(), renderSys->GetScreenSizeY());
    mTileUnitViews.resize(mMapView->GetTileCountX() * mMapView->GetTileCountY());

    for (int i = 0; i < game->GetUnitCount(); ++i)
    {
        const Unit* unit = game->GetUnitByIndex(i);
        if (!unit->IsInTransport())
            AddUnitView(unit);
    }

    AddTutorialWidget();

    if (addToGui)
    {
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(this);
        if (const MissionInfo* mission = game->GetMissionInfo())
            AudioSys::GetSingleton()->PlayMusic("data/music/" + mission->GetMusicFilename(), true);
    }

    mSideBarWidget = new SideBarWidget(this);
    mSideBarStateOpener = new GameViewStates::SideBarStateOpener(this);
    mSideBarWidget->SetStateOpener(mSideBarStateOpener);
    AddChild(mSideBarWidget);
    AddChatWindow();

    // Half a tile of the map's edge may leave the screen; the last row may
    // scroll clear of the side bar.
    const int sideBarHeight = mSideBarWidget->GetSizeY();
    mCamera->SetConstraints(mMapView->GetTileSizeX() / 2, mMapView->GetTileSizeY() / 2,
                            mMapView->GetSizeX() - mMapView->GetTileSizeX() / 2,
                            mMapView->GetSizeY() + sideBarHeight - mMapView->GetTileSizeY() / 2);

    SortUnitViews();
    RegisterForEvents();
    // Wipes away the screen that started the battle.
    mWipe = new Wipe(true);
}

GameView::~GameView()
{
    delete mWipe;
    delete mSideBarStateOpener;
    delete mNextState;
    for (UnitView* unitView : mUnitViews)
        delete unitView;
    for (UnitView* unitView : mDeadUnitViews)
        delete unitView;
    delete mMapView;
    delete mCamera;
    delete mGame;
}

void GameView::RegisterForEvents()
{
    EventQueue* queue = mGame->GetOutgoingEventQueue();
    ListenToEvent<GameEvent::MissionReady>(this, queue);
    ListenToEvent<GameEvent::TurnReady>(this, queue);
    ListenToEvent<GameEvent::TurnStarted>(this, queue);
    ListenToEvent<GameEvent::UnitRepaired>(this, queue);
    ListenToEvent<GameEvent::GotMoneyFromCities>(this, queue);
    ListenToEvent<GameEvent::UnitCreated>(this, queue);
    ListenToEvent<GameEvent::UnitDestroyed>(this, queue);
    ListenToEvent<GameEvent::UnitMoved>(this, queue);
    ListenToEvent<GameEvent::UnitDoneTurn>(this, queue);
    ListenToEvent<GameEvent::UnitsMerged>(this, queue);
    ListenToEvent<GameEvent::UnitLoadedForTransport>(this, queue);
    ListenToEvent<GameEvent::UnitUnloadedFromTransport>(this, queue);
    ListenToEvent<GameEvent::BattleResult>(this, queue);
    ListenToEvent<GameEvent::MoveUndone>(this, queue);
    ListenToEvent<GameEvent::BuildingCaptureStart>(this, queue);
    ListenToEvent<GameEvent::BuildingCaptureEnd>(this, queue);
    ListenToEvent<GameEvent::BuildingCaptured>(this, queue);
    ListenToEvent<GameEvent::MissionOver>(this, queue);
    ListenToEvent<GameEvent::Dialog>(this, queue);
    ListenToEvent<GameEvent::EndDialog>(this, queue);
    ListenToEvent<GameEvent::CardPlayed>(this, queue);
    ListenToEvent<GameEvent::CardReceived>(this, queue);
    ListenToEvent<GameEvent::ScrollTo>(this, queue);
}

void GameView::AddTutorialWidget()
{
    // Only a tutorial mission of this computer has its texts: the mission
    // of a network match was chosen by the other computer.
    const MissionInfo* mission = mGame->GetMissionInfo();
    if (!mission || mission->GetType() != MISSION_TYPE_TUTORIAL || mGame->IsNetworkGame() ||
        !IsContentFileName(mission->GetTutorialFileName()))
        return;
    mTutorialWidget = TutorialWidget::Create(mission->GetTutorialFileName());
    if (!mTutorialWidget)
        return;
    mTutorialWidget->SetX(12);
    mTutorialWidget->SetY(12);
    AddChild(mTutorialWidget);
}

void GameView::AddChatWindow()
{
    if (!mGame->IsNetworkGame())
        return;
    mChatWindow = new ChatWindow(GetGameControl());
    // 2 px above the side bar.
    mChatWindow->SetY(mSideBarWidget->GetY() - mChatWindow->GetSizeY() - 2);
    AddChild(mChatWindow);
    mChatWindow->AddMessage("*** Press T to talk to your opponent. ***", Colour(0.0f, 1.0f, 1.0f, 1.0f));
}

// --- The frame -------------------------------------------------------------------

void GameView::Update(float dt)
{
    if (mNextState)
        SwitchState();
    GroupWidget::Update(dt);
    // A paused match only reads the network and the chat.
    mGame->Update(true);
    RefreshMoneyAtRest();
    // The turn may have ended in this very frame: the frame drawn next
    // already hides both sides.
    if (IsHandingOver())
        mMapView->UpdateFogOfWar();
    UpdateUnitViews(dt);
    mMapView->Update(dt);
    const float cameraX = mCamera->GetPosition().GetX();
    const float cameraY = mCamera->GetPosition().GetY();
    ScrollByScreenEdge(dt);
    mCamera->Update(dt);
    // A glide's last step moves the camera less than a pixel, yet the frame
    // it arrives in is shown, like every frame of the glide; scrolling by
    // the screen edge goes on with the pointer at rest, without input.
    mCameraMoved = cameraX != mCamera->GetPosition().GetX() || cameraY != mCamera->GetPosition().GetY();
    SortUnitViews();
    if (mWipe && !mWipe->IsComplete())
        mWipe->Update(dt);
}

void GameView::SwitchState()
{
    // The stop a game event's handler took belongs to the state it queued:
    // the leaving state may let the match go on as it leaves, which is right
    // for a next state of its own, but the event's state must start with
    // the match stopped, or a second event of this frame would queue a
    // state over it.
    const bool keepStopped = mNextStateHoldsPause && !GetUpdateGame();
    mNextStateHoldsPause = false;
    if (mState)
    {
        mState->OnExit();
        RemoveChild(mState, true);
    }
    if (keepStopped)
        SetUpdateGame(false);
    mState = mNextState;
    mNextState = nullptr;
    AddChild(mState);
    // The side bar and the lesson panel stay over the map and get input
    // before it; a window opened over the match stands over them and covers
    // them, so that no dragged panel hides it or hears a press, a move or a
    // release on it, blank parts included. The chat stays on top of all:
    // its lines take no clicks, and while a line is typed its keys and the
    // typed text belong to it.
    MoveChildToTop(mSideBarWidget);
    if (mTutorialWidget)
        MoveChildToTop(mTutorialWidget);
    if (mState->IsWindow())
    {
        MoveChildToTop(mState);
        mState->SetCoversWhatLiesUnder(true);
        // A drag under the window ends as it opens: the release may fall
        // on the window, which keeps it.
        mSideBarWidget->CancelDragging();
        if (mTutorialWidget)
            mTutorialWidget->CancelDragging();
    }
    if (mChatWindow)
        MoveChildToTop(mChatWindow);
    SetDisabled(false);
    mState->OnEnter();
}

void GameView::RefreshMoneyAtRest()
{
    // The banners of income and repairs move the money shown when they
    // close, after the match has changed it. Once the turn rests, with no
    // state to come and no game event left to show, none of them is still
    // due: the money shown is then the match's, however it changed.
    if (dynamic_cast<GameViewStates::TurnInProgress*>(mState) && !mNextState &&
        mGame->GetOutgoingEventQueue()->IsEmpty())
        mSideBarWidget->GetTurnInfoWidget()->RefreshMoney();
}

void GameView::RefreshTurnMarks()
{
    // The turn state marks the map as it shows, and a battle's result is
    // applied only after that, once the match runs again: without a new
    // look the attacker would stay marked to be chosen, done or fallen.
    if (GameViewStates::TurnInProgress* turn = dynamic_cast<GameViewStates::TurnInProgress*>(mState))
    {
        if (!mNextState)
            turn->RefreshMarks();
    }
}

bool GameView::IsOnlyAnimating() const
{
    // The tutorial panel moves only while it is dragged, and the turns-left
    // banner changes only with the turn: neither moves without input or
    // a state's change.
    return mState && !mNextState && mState->IsOnlyAnimating() && IsWipeComplete() && !mCameraMoved &&
           mCamera->IsAtDest() && !AreUnitViewsMoving() && mSideBarWidget->IsOnlyAnimating() &&
           (!mChatWindow || mChatWindow->IsOnlyAnimating());
}

bool GameView::AreUnitViewsMoving() const
{
    for (const UnitView* unitView : mUnitViews)
    {
        if (unitView->IsFollowingPath() || unitView->IsDying())
            return true;
    }
    return false;
}

void GameView::UpdateUnitViews(float dt)
{
    for (size_t i = 0; i < mUnitViews.size();)
    {
        UnitView* unitView = mUnitViews[i];
        unitView->Update(dt);
        if (unitView->IsDead())
        {
            mUnitViews.erase(mUnitViews.begin() + i);
            mDeadUnitViews.push_back(unitView);
            continue;
        }
        ++i;
    }
}

void GameView::ScrollByScreenEdge(float dt)
{
    const Player* player = mGame->GetPlayer(mGame->GetCurrentTeam());
    if (!mScrollingEnabled || player->GetType() == Player::TYPE_CPU || !mCamera->IsAtDest())
        return;
    const int scrollGutterSize = 5;
    const RenderSys* renderSys = RenderSys::GetSingleton();
    const int x = Mouse::GetSingleton()->GetX();
    const int y = Mouse::GetSingleton()->GetY();
    if (x < scrollGutterSize)
        mCamera->ScrollLeft(dt);
    if (x >= renderSys->GetScreenSizeX() - scrollGutterSize - 1)
        mCamera->ScrollRight(dt);
    if (y < scrollGutterSize)
        mCamera->ScrollForward(dt);
    if (y >= renderSys->GetScreenSizeY() - scrollGutterSize - 1)
        mCamera->ScrollBackward(dt);
}

void GameView::Render() const
{
    if (mMapVisible)
    {
        const ScreenClip clip(mSideBarWidget->GetMapCoverTop());
        mMapView->Render(false, false);
        mMapView->RenderAboveUnits();
    }
    GroupWidget::Render();
    if (mWipe && !mWipe->IsComplete())
        mWipe->Render();
}

bool GameView::OnMouseMove(int x, int y)
{
    return GroupWidget::OnMouseMove(x, y);
}

bool GameView::OnKeyDown(int key, char ascii)
{
    return GroupWidget::OnKeyDown(key, ascii);
}

bool GameView::IsWipeComplete() const
{
    return !mWipe || mWipe->IsComplete();
}

// --- States and views --------------------------------------------------------------

Team GameView::GetViewTeam() const
{
    const Team current = mGame->GetCurrentTeam();
    return mGame->IsCurrentTeamLocalUser() ? current : GetOppositeTeam(current);
}

bool GameView::IsHandingOver() const
{
    const bool hotseat = mGame->GetPlayer(TEAM_ALLIES)->IsLocalUser() && mGame->GetPlayer(TEAM_AXIS)->IsLocalUser();
    return hotseat && mGame->GetGameOptions().GetFogOfWar() && mGame->GetCurrentTeam() != mShownTeam;
}

void GameView::EndHandOver()
{
    const bool wasHandingOver = IsHandingOver();
    mShownTeam = mGame->GetCurrentTeam();
    if (wasHandingOver)
        mMapView->UpdateFogOfWar();
}

void GameView::SetUpdateGame(bool updateGame)
{
    mGame->SetPaused(!updateGame);
}

bool GameView::GetUpdateGame() const
{
    return !mGame->IsPaused();
}

void GameView::SetState(GameViewState* state)
{
    ASSERT(state != 0);
    ASSERT(mNextState == 0);
    mNextState = state;
    SetDisabled(true);
}

void GameView::PauseForState(GameViewState* state)
{
    SetUpdateGame(false);
    SetState(state);
    mNextStateHoldsPause = true;
}

void GameView::AddUnitView(const Unit* unit)
{
    mUnitViews.push_back(new UnitView(this, unit));
}

UnitView* GameView::GetUnitView(UnitId unitId) const
{
    for (UnitView* unitView : mUnitViews)
        if (unitView->GetUnitId() == unitId)
            return unitView;
    return nullptr;
}

int GameView::GetTileIndex(int tileX, int tileY) const
{
    ASSERT(tileX >= 0 && tileX < GetGame().GetMap()->GetTileCountX() && tileY >= 0 &&
           tileY < GetGame().GetMap()->GetTileCountY());
    return tileY * mMapView->GetTileCountX() + tileX;
}

const std::vector<UnitView*>& GameView::GetUnitViews(int tileX, int tileY) const
{
    return mTileUnitViews[GetTileIndex(tileX, tileY)];
}

void GameView::MoveUnitViewToTop(UnitView* unitView)
{
    auto found = std::find(mUnitViews.begin(), mUnitViews.end(), unitView);
    if (found == mUnitViews.end())
        return;
    mUnitViews.erase(found);
    mUnitViews.push_back(unitView);
}

void GameView::RemoveUnitView(UnitView* unitView)
{
    auto found = std::find(mUnitViews.begin(), mUnitViews.end(), unitView);
    if (found == mUnitViews.end())
        ASSERT(false);
    mUnitViews.erase(found);
    // The tile lists are rebuilt at the next sort; until then they must not
    // hand out a view its new owner may already have deleted.
    for (std::vector<UnitView*>& tileViews : mTileUnitViews)
        tileViews.erase(std::remove(tileViews.begin(), tileViews.end(), unitView), tileViews.end());
}

void GameView::RefreshUnitViews()
{
    for (int i = 0; i < mGame->GetUnitCount(); ++i)
        if (UnitView* unitView = GetUnitView(mGame->GetUnitByIndex(i)->GetUnitId()))
            unitView->Refresh();
}

void GameView::SortUnitViews()
{
    for (std::vector<UnitView*>& tileViews : mTileUnitViews)
        tileViews.clear();
    std::sort(mUnitViews.begin(), mUnitViews.end(), UnitViewSortFunc);
    // Walkers are drawn over the views standing on the tile they pass.
    for (UnitView* unitView : mUnitViews)
    {
        int tileX = 0;
        int tileY = 0;
        unitView->GetTile(tileX, tileY);
        std::vector<UnitView*>& tileViews = mTileUnitViews[GetTileIndex(tileX, tileY)];
        if (unitView->IsFollowingPath())
            tileViews.push_back(unitView);
        else
            tileViews.insert(tileViews.begin(), unitView);
    }
}

bool GameView::SelectUnusedUnit(bool backwards, const Unit* from)
{
    const int count = mGame->GetUnitCount();
    if (count == 0)
        return false;
    int start = 0;
    for (int i = 0; i < count && from; ++i)
    {
        if (mGame->GetUnitByIndex(i) == from)
        {
            start = i;
            break;
        }
    }
    for (int k = 0; k < count; ++k)
    {
        int i = backwards ? start - k - 1 : start + k + 1;
        if (i < 0)
            i += count;
        i %= count;
        const Unit* unit = mGame->GetUnitByIndex(i);
        if (unit->GetTeam() != mGame->GetCurrentTeam() || unit->IsInTransport() || unit->IsDoneTurn())
            continue;
        UnitView* unitView = GetUnitView(unit->GetUnitId());
        if (!unitView)
            continue;
        const Vector3& position = unitView->GetWorldPos();
        mCamera->SetTarget(position.GetX(), position.GetY(), position.GetZ(), false);
        SetState(new GameViewStates::UnitSelected(this, unitView));
        return true;
    }
    return false;
}

// --- Game events ---------------------------------------------------------------------
// Handlers only queue states; the switch happens in Update.

void GameView::ReceiveEvent(const GameEvent::MissionReady&)
{
}

void GameView::ReceiveEvent(const GameEvent::TurnReady&)
{
    mSideBarWidget->GetTurnInfoWidget()->Refresh();
    RefreshUnitViews();
    PauseForState(new GameViewStates::TurnStart(this));
}

void GameView::ReceiveEvent(const GameEvent::TurnStarted&)
{
    mSideBarWidget->GetTurnInfoWidget()->SetTurnText();
    if (mStartInEditor)
    {
        mStartInEditor = false;
        SetState(new GameViewStates::Editor(this));
        return;
    }
    SetState(new GameViewStates::TurnInProgress(this));
}

void GameView::ReceiveEvent(const GameEvent::UnitRepaired& event)
{
    UnitView* unitView = GetUnitView(event.GetUnitId());
    if (!unitView)
        return;
    int tileX = 0;
    int tileY = 0;
    unitView->GetTile(tileX, tileY);
    if (mGame->IsInFogOfWar(tileX, tileY, GetViewTeam()))
        return;
    PauseForState(new GameViewStates::UnitRepaired(this, event));
}

void GameView::ReceiveEvent(const GameEvent::GotMoneyFromCities& event)
{
    if (GetViewTeam() != mGame->GetCurrentTeam())
        return;
    PauseForState(new GameViewStates::ShowMoneyFromCities(this, event));
}

void GameView::ReceiveEvent(const GameEvent::UnitCreated& event)
{
    mSideBarWidget->GetTurnInfoWidget()->RefreshMoney();
    const Unit* unit = mGame->GetUnit(event.GetUnitId());
    if (unit && !unit->IsInTransport() && !GetUnitView(event.GetUnitId()))
        AddUnitView(unit);
}

void GameView::ReceiveEvent(const GameEvent::UnitDestroyed& event)
{
    // A unit without a view (one carried in a transport) has nothing to fade.
    if (UnitView* unitView = GetUnitView(event.GetUnitId()))
        unitView->DoAction(UnitView::ACTION_DIE);
    RefreshTurnMarks();
}

void GameView::ReceiveEvent(const GameEvent::UnitMoved& event)
{
    UnitView* unitView = GetUnitView(event.GetUnitId());
    if (!unitView)
        return;
    PauseForState(new GameViewStates::UnitMoving(this, unitView, event.GetPath(), event.GetAmbushed()));
}

void GameView::ReceiveEvent(const GameEvent::UnitDoneTurn& event)
{
    if (UnitView* unitView = GetUnitView(event.GetUnitId()))
    {
        unitView->SetDisabled(event.IsDoneTurn());
        unitView->DoAction(UnitView::ACTION_IDLE_RANDOM_PHASE);
    }
    RefreshTurnMarks();
}

void GameView::ReceiveEvent(const GameEvent::UnitsMerged& event)
{
    UnitView* from = GetUnitView(event.GetFromUnitId());
    UnitView* to = GetUnitView(event.GetToUnitId());
    if (!from || !to)
        return;
    PauseForState(new GameViewStates::UnitsMerging(this, from, to, event.GetPath()));
}

void GameView::ReceiveEvent(const GameEvent::UnitLoadedForTransport& event)
{
    UnitView* unitView = GetUnitView(event.GetFromUnitId());
    UnitView* transport = GetUnitView(event.GetToUnitId());
    if (!unitView || !transport)
        return;
    PauseForState(new GameViewStates::UnitLoadingForTransport(this, unitView, transport, event.GetPath()));
}

void GameView::ReceiveEvent(const GameEvent::UnitUnloadedFromTransport& event)
{
    const Unit* unit = mGame->GetUnit(event.GetUnitId());
    if (unit && !GetUnitView(event.GetUnitId()))
        AddUnitView(unit);
    UnitView* transport = GetUnitView(event.GetFromUnitId());
    if (transport)
        transport->Refresh();
    mSideBarWidget->HideUnitInfo();
    UnitView* unloaded = GetUnitView(event.GetUnitId());
    if (!transport || !unloaded)
        return;
    PauseForState(new GameViewStates::UnitUnloadingFromTransport(this, transport, unloaded, event.GetPath()));
}

void GameView::ReceiveEvent(const GameEvent::BattleResult& event)
{
    if (!GetUnitView(event.GetAttackerUnitId()) || !GetUnitView(event.GetDefenderUnitId()))
        return;
    PauseForState(new GameViewStates::PrepareForBattle(this, event));
}

void GameView::ReceiveEvent(const GameEvent::MoveUndone& event)
{
    if (UnitView* unitView = GetUnitView(event.GetUnitId()))
    {
        unitView->TeleportToTile(event.GetTileX(), event.GetTileY());
        unitView->DoAction(UnitView::ACTION_IDLE_RANDOM_PHASE);
    }
    SetState(new GameViewStates::TurnInProgress(this));
}

void GameView::ReceiveEvent(const GameEvent::BuildingCaptureStart& event)
{
    mMapView->SetCapturing(event.GetTileX(), event.GetTileY(), event.GetCapturingTeam());
}

void GameView::ReceiveEvent(const GameEvent::BuildingCaptureEnd& event)
{
    mMapView->SetCapturing(event.GetTileX(), event.GetTileY(), TEAM_NOBODY);
}

void GameView::ReceiveEvent(const GameEvent::BuildingCaptured& event)
{
    PauseForState(new GameViewStates::BuildingCaptured(this, event));
}

void GameView::ReceiveEvent(const GameEvent::MissionOver& event)
{
    // The match is not updated again.
    PauseForState(new GameViewStates::MissionOver(this, event));
}

void GameView::ReceiveEvent(const GameEvent::Dialog& event)
{
    if (mSkipDialog)
        return;
    // A conversation goes on in the panel that is up.
    if (GameViewStates::Dialog* dialog = dynamic_cast<GameViewStates::Dialog*>(mState))
    {
        SetUpdateGame(false);
        dialog->ShowDialog(event);
    }
    else
    {
        PauseForState(new GameViewStates::Dialog(this, event));
    }
}

void GameView::ReceiveEvent(const GameEvent::EndDialog&)
{
    mSkipDialog = false;
    if (GameViewStates::Dialog* dialog = dynamic_cast<GameViewStates::Dialog*>(mState))
        dialog->EndDialog();
}

void GameView::ReceiveEvent(const GameEvent::CardPlayed& event)
{
    mSideBarWidget->GetTurnInfoWidget()->Refresh();
    RefreshUnitViews();
    mMapView->UpdateFogOfWar();
    PauseForState(new GameViewStates::CardPlayed(this, event));
}

void GameView::ReceiveEvent(const GameEvent::CardReceived& event)
{
    PauseForState(new GameViewStates::CardReceived(this, event));
}

void GameView::ReceiveEvent(const GameEvent::ScrollTo& event)
{
    int x = 0;
    int y = 0;
    mMapView->GetTileCenter(event.GetTileX(), event.GetTileY(), x, y);
    mCamera->SetTarget(static_cast<float>(x), static_cast<float>(y), 0.0f, false);
}
