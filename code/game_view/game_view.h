#pragma once

#include "event_system/event_listener.h"
#include "game/game_control.h"
#include "game/game_events.h"
#include "game/game_types.h"
#include "game/terrain_painter.h"
#include "game_view/format_money_string.h"
#include "gui/group_widget.h"

#include <vector>

class Camera;
namespace GameViewStates
{
    class SideBarStateOpener;
}
class ChatWindow;
class Game;
class GameViewState;
class MapView;
class SideBarWidget;
class Transition;
class TutorialWidget;
class Unit;
class UnitView;

// The battle screen: the widget group that shows one match and drives it.
// It owns the match, the camera, the map view and a view per unit, and runs
// the battle's states. Each frame it switches to a pending state, runs its
// widgets, lets the match advance one step, moves the units, the map's
// animations and the camera, and sorts the units for drawing. It listens to
// every game event; an event that needs an animation or an answer stops the
// match until the state it opens lets it go on, so the picture follows the
// match one event at a time.
class GameView : public EventListener<GameView>, public GroupWidget
{
public:
    // Takes the match. `addToGui` (every battle) puts the screen on the GUI
    // and starts the mission's music; without it the view only feeds a map
    // preview and is added nowhere.
    GameView(Game* game, bool addToGui);
    ~GameView() override;

    void Update(float dt) override;
    void Render() const override;
    // Only while the state says so, and neither the opening wipe, the
    // camera, a walking or dying unit, the side bar's slide nor a fading
    // chat line moves; a state about to change counts as motion.
    bool IsOnlyAnimating() const override;
    bool OnMouseMove(int x, int y) override;
    bool OnKeyDown(int key, char ascii) override;

    // The match to read; states and panels change it only through the
    // control, by adding commands.
    const Game& GetGame() const { return *mGame; }
    GameControl GetGameControl() { return GameControl(*mGame); }
    // The map editor's painting of terrain and owners, the one change made
    // outside the commands.
    TerrainPainter GetTerrainPainter() { return TerrainPainter(*mGame); }
    MapView* GetMapView() const { return mMapView; }
    Camera* GetCamera() const { return mCamera; }
    SideBarWidget* GetSideBarWidget() { return mSideBarWidget; }
    const SideBarWidget* GetSideBarWidget() const { return mSideBarWidget; }
    // Null outside network matches.
    ChatWindow* GetChatWindow() const { return mChatWindow; }
    // Null outside tutorial missions.
    TutorialWidget* GetTutorialWidget() const { return mTutorialWidget; }

    // The team whose knowledge the screen shows: the current team when a
    // person here plays it, else the other one.
    Team GetViewTeam() const;
    // In a hotseat match with fog of war, from the end of a turn until the
    // next side's banner has gone: the person who just played may still be
    // at the screen, so the map shows neither side's knowledge, fully
    // fogged and without units.
    bool IsHandingOver() const;
    // The side on turn has taken the screen (its banner has gone): its own
    // view appears.
    void EndHandOver();

    // The state becomes current at the start of the next Update; until then
    // the screen takes no input. One state may wait at a time.
    void SetState(GameViewState* state);
    GameViewState* GetState() const { return mState; }
    // A state waits for the next Update. A state that runs the match on
    // (flushing its commands delivers game events) asks before queuing its
    // own, since an event may have queued one meanwhile.
    bool IsStateQueued() const { return mNextState != nullptr; }
    // False stops the match (no command applied, no game event delivered,
    // also by a state's FlushCommands) until a state lets it run again.
    void SetUpdateGame(bool updateGame);
    bool GetUpdateGame() const;
    // Scrolling by the screen edge and by the mini map; the states allow it
    // while the player may look around.
    void SetScrollingEnabled(bool enabled) { mScrollingEnabled = enabled; }
    bool IsScrollingEnabled() const { return mScrollingEnabled; }

    // Null when the unit has no view (units inside a transport have none).
    UnitView* GetUnitView(UnitId unitId) const;
    // The views standing on a tile, as sorted by the last SortUnitViews.
    const std::vector<UnitView*>& GetUnitViews(int tileX, int tileY) const;
    // Every live view, in drawing order.
    const std::vector<UnitView*>& GetUnitViews() const { return mUnitViews; }
    void SetMapVisible(bool visible) { mMapVisible = visible; }
    void MoveUnitViewToTop(UnitView* unitView);
    // Hands the view to the caller, who deletes it.
    void RemoveUnitView(UnitView* unitView);
    void RefreshUnitViews();
    // Top to bottom, then left to right; on a tile walkers after standers.
    void SortUnitViews();
    // Selects the next (or previous) unit of the current team that can still
    // act, after `from` (from unit 1 when null); false, changing nothing,
    // when there is none.
    bool SelectUnusedUnit(bool backwards, const Unit* from);
    // The match's first turn opens the map editor instead of the turn
    // state (commands, by which the editor places units, apply only in a
    // turn). Called once, on a new screen.
    void StartInEditor() { mStartInEditor = true; }
    // Drops dialog events until the end of the dialog.
    void SkipDialog() { mSkipDialog = true; }
    bool IsSkippingDialog() const { return mSkipDialog; }
    // The opening wipe has run its course.
    bool IsWipeComplete() const;

    void ReceiveEvent(const GameEvent::MissionReady& event);
    void ReceiveEvent(const GameEvent::TurnReady& event);
    void ReceiveEvent(const GameEvent::TurnStarted& event);
    void ReceiveEvent(const GameEvent::UnitRepaired& event);
    void ReceiveEvent(const GameEvent::GotMoneyFromCities& event);
    void ReceiveEvent(const GameEvent::UnitCreated& event);
    void ReceiveEvent(const GameEvent::UnitDestroyed& event);
    void ReceiveEvent(const GameEvent::UnitMoved& event);
    void ReceiveEvent(const GameEvent::UnitDoneTurn& event);
    void ReceiveEvent(const GameEvent::UnitsMerged& event);
    void ReceiveEvent(const GameEvent::UnitLoadedForTransport& event);
    void ReceiveEvent(const GameEvent::UnitUnloadedFromTransport& event);
    void ReceiveEvent(const GameEvent::BattleResult& event);
    void ReceiveEvent(const GameEvent::MoveUndone& event);
    void ReceiveEvent(const GameEvent::BuildingCaptureStart& event);
    void ReceiveEvent(const GameEvent::BuildingCaptureEnd& event);
    void ReceiveEvent(const GameEvent::BuildingCaptured& event);
    void ReceiveEvent(const GameEvent::MissionOver& event);
    void ReceiveEvent(const GameEvent::Dialog& event);
    void ReceiveEvent(const GameEvent::EndDialog& event);
    void ReceiveEvent(const GameEvent::CardPlayed& event);
    void ReceiveEvent(const GameEvent::CardReceived& event);
    void ReceiveEvent(const GameEvent::ScrollTo& event);

private:
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    void SwitchState();
    // A game event that must be shown stops the match and queues the state
    // that shows it; the match stays stopped until that state lets it go.
    void PauseForState(GameViewState* state);
    // The money shown becomes the match's once the turn rests.
    void RefreshMoneyAtRest();
    // A unit finished its turn or fell while the turn rests: the turn state
    // marks the map anew.
    void RefreshTurnMarks();
    void UpdateUnitViews(float dt);
    // A unit walks or fades out.
    bool AreUnitViewsMoving() const;
    void ScrollByScreenEdge(float dt);
    void AddUnitView(const Unit* unit);
    void AddTutorialWidget();
    void AddChatWindow();
    void RegisterForEvents();
    int GetTileIndex(int tileX, int tileY) const;

    Game* mGame;
    MapView* mMapView;
    Camera* mCamera;
    std::vector<UnitView*> mUnitViews;
    std::vector<std::vector<UnitView*>> mTileUnitViews;
    GameViewState* mState;
    GameViewState* mNextState;
    // The queued state was opened by a game event, with the match stopped.
    bool mNextStateHoldsPause;
    bool mScrollingEnabled;
    SideBarWidget* mSideBarWidget;
    GameViewStates::SideBarStateOpener* mSideBarStateOpener;
    ChatWindow* mChatWindow;
    bool mSkipDialog;
    TutorialWidget* mTutorialWidget;
    Transition* mWipe;
    bool mMapVisible;
    bool mStartInEditor;
    // The camera moved in the last update.
    bool mCameraMoved;
    // The side whose view the screen shows since its banner; the one on
    // turn when the screen was made.
    Team mShownTeam;
    // Views whose death fade has ended: out of the drawing and the updates,
    // but a state may still hold one, so they are deleted with the screen.
    std::vector<UnitView*> mDeadUnitViews;
};
