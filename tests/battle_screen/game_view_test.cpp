/*
 * Tests GameView's own rules. A queued state takes over only at the next update. Game events are
 * shown at most one per frame and none while game updates are off. Selecting an unused unit steers
 * the camera to it. Unit views sort by rows, then columns, with walkers last. Only a battle
 * screen, not a preview, joins the GUI and plays music, and the view team follows the local
 * player. TestState logs its enter and exit into a shared vector. EventCounter counts every
 * outgoing game event, and the fixture owns the view it makes through a unique_ptr.
 */
#include "battle_fixture.h"

#include "audio/audio_sys.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "game/map.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/game_view_state.h"
#include "game_view/map_view.h"
#include "game_view/unit_view.h"
#include "gui/gui.h"
#include "support/every_game_event.h"
#include "support/screen/game_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
    // A state of the tests' own that writes down when it enters and exits.
    class TestState : public GameViewState
    {
    public:
        // The log is held by reference, so the vector must outlive every state that writes to it.
        TestState(GameView* view, const std::string& name, std::vector<std::string>& log)
            : GameViewState(view), mName(name), mLog(log)
        {
        }
        void OnEnter() override { mLog.push_back("enter " + mName); }
        void OnExit() override { mLog.push_back("exit " + mName); }

    private:
        std::string mName;
        std::vector<std::string>& mLog;
    };

    // Counts the game events the match delivers.
    class EventCounter : public EventListener<EventCounter>
    {
    public:
        // Listening to every event type on the outgoing queue; the template ReceiveEvent counts
        // any type alike.
        explicit EventCounter(Game* game) { ListenToEveryGameEvent(this, game->GetOutgoingEventQueue()); }
        template <typename E>
        void ReceiveEvent(const E&)
        {
            ++mCount;
        }
        int mCount = 0;
    };

    class GameViewTest : public BattleScreenTest
    {
    protected:
        // reset destroys any earlier view first. With false, the view stays off the GUI's
        // top-level group, as the music test shows.
        GameView* MakeView(Game* game)
        {
            mView.reset(new GameView(game, false));
            return mView.get();
        }
        std::unique_ptr<GameView> mView;
    };
}

TEST_F(GameViewTest, StatesSwitchAtTheNextUpdate)
{
    Game* game = LoadMission("skirmish", false);
    ASSERT_TRUE(game);
    GameView* view = MakeView(game);
    // The match stands still, so that no game event brings a state of its own.
    view->SetUpdateGame(false);
    std::vector<std::string> log;
    TestState* first = new TestState(view, "first", log);
    // SetState only queues: nothing is entered, the view is disabled and reports no state until
    // the next Update.
    view->SetState(first);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(view->IsDisabled());
    EXPECT_EQ(view->GetState(), nullptr);
    view->Update(0.01f);
    EXPECT_EQ(log, std::vector<std::string>{"enter first"});
    EXPECT_EQ(view->GetState(), first);
    EXPECT_FALSE(view->IsDisabled());
    // The entered state becomes a child widget of the view.
    EXPECT_TRUE(view->HasChild(first));
    // Besides the state the screen holds its panels.
    const size_t childCountWithOneState = view->GetChildCount();

    TestState* second = new TestState(view, "second", log);
    // The switch exits the old state before entering the new one and removes the old child, so the
    // child count stays as it was.
    view->SetState(second);
    view->Update(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second"}));
    // The old state left the screen.
    EXPECT_TRUE(view->HasChild(second));
    EXPECT_EQ(view->GetChildCount(), childCountWithOneState);

    // Two states in one frame break the rule.
    view->SetState(new TestState(view, "third", log));
    // Queuing a second state before an update ends the process on the assertion whose text is
    // "mNextState == 0".
    EXPECT_DEATH(view->SetState(new TestState(view, "fourth", log)), "mNextState == 0");
}

TEST_F(GameViewTest, OneEventPerFrameAndNoneWhilePaused)
{
    Game* game = LoadMission("skirmish", false);
    GameView* view = MakeView(game);
    EventCounter counter(game);
    int frames = 0;
    // Each of 20 frames of 0.016 s may deliver at most one event; over all of them at least one
    // must arrive.
    for (; frames < 20; ++frames)
    {
        const int before = counter.mCount;
        view->Update(0.016f);
        EXPECT_LE(counter.mCount - before, 1) << "frame " << frames;
    }
    EXPECT_GT(counter.mCount, 0);
    // With game updates off, ten more frames must leave the count exactly where it was.
    view->SetUpdateGame(false);
    const int paused = counter.mCount;
    for (int frame = 0; frame < 10; ++frame)
        view->Update(0.016f);
    EXPECT_EQ(counter.mCount, paused);
}

TEST_F(GameViewTest, SelectUnusedUnitCyclesTheCurrentTeamsUnits)
{
    // Far from the top left corner, where the camera waits between the
    // selections, so that each selection moves it onto its unit.
    Game* game = MakeEmptyMatch(40, 30);
    for (int x : {18, 20, 22})
        game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, x, 15));
    game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 24, 15));
    game->FlushCommands();
    GameView* view = MakeView(game);
    // Each selection opens the selected-unit state at the next update; the
    // match stands still meanwhile.
    view->SetUpdateGame(false);
    Camera* camera = view->GetCamera();
    // Picks the tile under the camera's destination rather than its position. Subtracting the
    // scroll offsets turns the world destination into screen coordinates, so the check sees where
    // the selection sends the camera even before it arrives.
    auto targetTile = [&](int& x, int& y) {
        const Vector3& destination = camera->GetDestination();
        view->GetMapView()->Pick(static_cast<int>(destination.GetX()) - camera->GetScrollOffsetX(),
                                 static_cast<int>(destination.GetY()) - camera->GetScrollOffsetY(), x, y);
    };
    ASSERT_EQ(game->GetUnitCount(), 4);
    // From nothing: unit 1 first.
    camera->SetTarget(0.0f, 0.0f, 0.0f, true);
    ASSERT_TRUE(view->SelectUnusedUnit(false, nullptr));
    EXPECT_TRUE(view->IsStateQueued());
    // An update of zero time lets the queued selected-unit state enter, and that entry sets the
    // camera's target.
    view->Update(0.0f);
    int x = 0;
    int y = 0;
    const Unit* unit1 = game->GetUnitByIndex(1);
    targetTile(x, y);
    EXPECT_EQ(x, unit1->GetTileX());
    EXPECT_EQ(y, unit1->GetTileY());

    // All done but one: Next and Prev agree on it.
    for (int i = 0; i < game->GetUnitCount(); ++i)
        if (game->GetUnitByIndex(i)->GetTeam() == TEAM_ALLIES && i != 2)
            game->GetUnitByIndex(i)->SetIsDoneTurn(true);
    // Starting from unit 2 itself, both directions come back to unit 2, since it is the only
    // allied unit left unused.
    for (bool backwards : {false, true})
    {
        camera->SetTarget(0.0f, 0.0f, 0.0f, true);
        ASSERT_TRUE(view->SelectUnusedUnit(backwards, game->GetUnitByIndex(2)));
        view->Update(0.0f);
        targetTile(x, y);
        EXPECT_EQ(x, game->GetUnitByIndex(2)->GetTileX()) << backwards;
    }

    // All done: false, and the camera stays.
    game->GetUnitByIndex(2)->SetIsDoneTurn(true);
    // The camera is parked at (600, 500) so that a selection which finds nothing can be seen to
    // leave it there.
    camera->SetTarget(600.0f, 500.0f, 0.0f, true);
    EXPECT_FALSE(view->SelectUnusedUnit(false, nullptr));
    // This holds even when a current unit is given and the search runs backwards.
    EXPECT_FALSE(view->SelectUnusedUnit(true, game->GetUnitByIndex(0)));
    EXPECT_FLOAT_EQ(camera->GetDestination().GetX(), 600.0f);
    EXPECT_FALSE(view->IsStateQueued());
}

TEST_F(GameViewTest, SortUnitViewsByRowsThenColumnsWalkersLast)
{
    Game* game = MakeEmptyMatch(12, 10);
    for (int position : {5, 2, 7})
        game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, position, 4));
    game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_AXIS, 3, 2));
    game->FlushCommands();
    GameView* view = MakeView(game);
    view->SortUnitViews();
    std::vector<std::pair<int, int>> tiles;
    for (const UnitView* unitView : view->GetUnitViews())
    {
        int x = 0;
        int y = 0;
        unitView->GetTile(x, y);
        tiles.emplace_back(x, y);
    }
    // The views sort by row, then by column: the axis tank on row 2 comes first, then the allies
    // on row 4 from x 2 to 7.
    EXPECT_EQ(tiles, (std::vector<std::pair<int, int>>{{3, 2}, {2, 4}, {5, 4}, {7, 4}}));

    // A view walking over (5, 4) is filed after the one standing there.
    UnitView* walker = view->GetUnitViews()[1];
    Path path(4, 4);
    path.Extend(DIRECTION_RIGHT);
    path.Extend(DIRECTION_RIGHT);
    walker->FollowPath(path);
    // Up to 40 updates of 0.02 s, stopping as soon as the walker is following its path and reports
    // tile x 5.
    for (int frame = 0; frame < 40 && !(walker->IsFollowingPath() && [&] {
                            int x = 0;
                            int y = 0;
                            walker->GetTile(x, y);
                            return x == 5;
                        }());
         ++frame)
        walker->Update(0.02f);
    view->SortUnitViews();
    // Both views on (5, 4) are filed under that tile, the one standing there ahead of the walker.
    const std::vector<UnitView*>& onTile = view->GetUnitViews(5, 4);
    ASSERT_EQ(onTile.size(), 2u);
    EXPECT_FALSE(onTile[0]->IsFollowingPath());
    EXPECT_EQ(onTile[1], walker);
}

TEST_F(GameViewTest, PreviewPlaysNoMusicTheBattleDoes)
{
    // Music is linked only for this test, so a track name can appear at all.
    LinkBuiltDataFiles(mFolder, {"music"});
    AudioSys* audio = AudioSys::GetSingleton();
    GameView* view = MakeView(LoadMission("skirmish", false));
    // After 0.6 s of audio update, a preview view has started no music and is not on the GUI's
    // top-level group.
    audio->Update(0.6f);
    EXPECT_TRUE(audio->GetCurrentMusicName().empty());
    EXPECT_FALSE(Gui::GetSingleton()->GetTopLevelGroupWidget()->HasChild(view));

    // A battle view (true) joins the top-level group itself; the same audio time then starts the
    // allies' track.
    GameView* battle = new GameView(LoadMission("skirmish", false), true);
    GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
    EXPECT_TRUE(screens->HasChild(battle));
    audio->Update(0.6f);
    EXPECT_EQ(audio->GetCurrentMusicName(), "data/music/british.mp3");
    // The battle is taken back off the GUI and its music stopped.
    screens->RemoveChild(battle);
    screens->Update(0.0f);
    audio->StopMusic();
}

TEST_F(GameViewTest, ViewTeamFollowsThePersonHere)
{
    // The allies' turn of a match against the computer: the allies' view.
    GameView* view = MakeView(LoadMission("skirmish", false, Player::TYPE_CPU));
    EXPECT_EQ(view->GetViewTeam(), TEAM_ALLIES);
    // A match whose allies play at the other computer shows the axis'
    // view in the allies' turn.
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    // Allies remote and axis local, so the person at this computer plays the axis even while it is
    // the allies' turn.
    Player::Type types[TEAM_COUNT] = {Player::TYPE_REMOTE_USER, Player::TYPE_LOCAL_USER};
    // The relative mission path works because SetUp made the test folder current and linked the
    // built missions into it.
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("data/missions/versus/skirmish.mis"));
    std::unique_ptr<GameView> remote(
        new GameView(Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr), false));
    EXPECT_EQ(remote->GetGame().GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(remote->GetViewTeam(), TEAM_AXIS);
}
