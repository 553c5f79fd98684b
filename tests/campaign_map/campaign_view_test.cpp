/*
 * Tests CampaignView itself: when a requested state becomes current and where it sits among the
 * children, how flags are placed and coloured, the map music, the rank box layout, how pointer
 * moves and clicks reach the state, the empty map, and how TransitionTo hands over. RecordingState
 * writes each enter, exit and flag event into the test's log vector and can ask for the next state
 * from inside its own update. CampaignViewTest opens a view with such a state, and TakeLog empties
 * the log between checks so each expectation sees only the events since the last one.
 */
#include "campaign_map_fixture.h"

#include "audio/audio_sys.h"
#include "campaign_view/campaign_view.h"
#include "campaign_view/campaign_view_state.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/transition_to.h"
#include "game/campaign_progress.h"
#include "game/mission_info.h"
#include "gui/transitions/circle_wipe.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    // A state that writes down what the map tells it, and can ask for the
    // next state from inside its own update.
    class RecordingState : public CampaignViewState
    {
    public:
        // mLog is a reference to the fixture's vector, which must outlive the state.
        RecordingState(CampaignView* view, const std::string& name, std::vector<std::string>& log)
            : CampaignViewState(view), mView(view), mName(name), mLog(log)
        {
        }

        void OnEnter() override { mLog.push_back("enter " + mName + Position()); }
        void OnExit() override { mLog.push_back("exit " + mName + Position()); }
        void MissionFlag_MouseEnter(MissionFlag* flag) override { Tell("over", flag); }
        void MissionFlag_MouseExit(MissionFlag* flag) override { Tell("off", flag); }
        void MissionFlag_Click(MissionFlag* flag) override { Tell("click", flag); }

        void Update(float dt) override
        {
            // The base update runs first, so a switch asked here happens at the end of this very
            // update.
            CampaignViewState::Update(dt);
            if (mNext == nullptr)
                return;
            mView->SetState(mNext);
            // Cleared so the switch is asked only once.
            mNext = nullptr;
        }

        // The state asks for `next` at its next update.
        void AskInUpdate(CampaignViewState* next) { mNext = next; }

    private:
        // Where the state stands among the view's children when told.
        std::string Position() const
        {
            const unsigned count = mView->GetChildCount();
            // Reports "(last)" only when the state is the view's last child; any other place is
            // logged as "(not a child)".
            return mView->GetChild(count - 1) == this ? " (last)" : " (not a child)";
        }

        void Tell(const char* what, MissionFlag* flag)
        {
            // Entries read like "click 1", using the flag's id.
            mLog.push_back(std::string(what) + " " + std::to_string(flag->GetId()));
        }

        CampaignView* mView;
        std::string mName;
        std::vector<std::string>& mLog;
        CampaignViewState* mNext = nullptr;
    };

    class CampaignViewTest : public CampaignMapTest
    {
    protected:
        // The map with a recording state, both missions open.
        CampaignView* OpenRecorded()
        {
            // Two stars on the first mission open both missions; the state is set before Put so
            // the first frame enters it, and the log is cleared of that "enter rec".
            CampaignView* view = new CampaignView(ProgressWith(2, 0));
            view->SetState(new RecordingState(view, "rec", mLog));
            Put(view);
            mLog.clear();
            return view;
        }

        std::vector<std::string> TakeLog()
        {
            std::vector<std::string> log;
            // Swapping leaves mLog empty for the next check.
            log.swap(mLog);
            return log;
        }

        std::vector<std::string> mLog;
    };

    using Log = std::vector<std::string>;
}

TEST_F(CampaignViewTest, StatesSwitchAtTheNextUpdateOldOneLeavingBeforeTheNewIsAppended)
{
    CampaignView* view = Put(new CampaignView(NewProgress()));
    EXPECT_EQ(nullptr, view->GetState());
    const unsigned withoutState = view->GetChildCount();

    RecordingState* a = new RecordingState(view, "a", mLog);
    view->SetState(a);
    // SetState only records the request; the state changes at the view's next update.
    EXPECT_EQ(nullptr, view->GetState());
    EXPECT_EQ(a, view->GetPendingState());
    Frame();
    EXPECT_EQ(a, view->GetState());
    EXPECT_EQ(nullptr, view->GetPendingState());
    EXPECT_EQ(withoutState + 1, view->GetChildCount());
    EXPECT_EQ(Log({"enter a (last)"}), TakeLog());

    // Asked while handling input: a stays until the view's next update.
    RecordingState* b = new RecordingState(view, "b", mLog);
    view->SetState(b);
    EXPECT_EQ(a, view->GetState());
    Frame();
    EXPECT_EQ(b, view->GetState());
    EXPECT_EQ(view->GetChild(view->GetChildCount() - 1), b);
    // The old state exits before the new one enters, and the new one is appended last.
    EXPECT_EQ(Log({"exit a (last)", "enter b (last)"}), TakeLog());

    // Asked from the state's own update: switched at the end of that very
    // update.
    RecordingState* c = new RecordingState(view, "c", mLog);
    b->AskInUpdate(c);
    // Calls Update directly, without a frame, to show the switch happens inside this call.
    view->Update(0.05f);
    EXPECT_EQ(c, view->GetState());
    EXPECT_EQ(Log({"exit b (last)", "enter c (last)"}), TakeLog());
    // The old states are gone from the children; only the current one is.
    Frame();
    EXPECT_EQ(withoutState + 1, view->GetChildCount());
    view->Quit();
    Frame();
}

TEST_F(CampaignViewTest, ASecondRequestBeforeTheSwitchIsABrokenRule)
{
    CampaignView* view = Put(new CampaignView(NewProgress()));
    view->SetState(new RecordingState(view, "a", mLog));
    // A second request while one is pending trips an assertion whose message must contain this
    // text.
    EXPECT_DEATH(view->SetState(new RecordingState(view, "b", mLog)), "failed assertion `false'");
    view->Quit();
    Frame();
}

TEST_F(CampaignViewTest, FlagsStandCentredOnTheirMissionsAxisUntilWon)
{
    struct FlagCase
    {
        int firstStars;
        int secondStars;
        int flags;
    };
    // Stars (0,0), (2,0) and (5,1) open one, two and three missions.
    const FlagCase cases[] = {{0, 0, 1}, {2, 0, 2}, {5, 1, 3}};
    const Image* ring =
        RenderSys::GetSingleton()->GetImageManager()->GetImage("data/gui/campaign_map/flag//selection/selection1.png");
    ASSERT_NE(nullptr, ring);
    for (const FlagCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.firstStars) + "/" + std::to_string(c.secondStars));
        CampaignProgress* progress = ProgressWith(c.firstStars, c.secondStars);
        CampaignView* view = OpenChoosing(progress);
        ASSERT_EQ(static_cast<size_t>(c.flags), view->GetMissionFlags().size());
        for (int i = 0; i < c.flags; ++i)
        {
            const MissionFlag* flag = view->GetMissionFlags()[i];
            const MissionInfo* mission = progress->GetUnlockedMissionInfo(i);
            const int stars = progress->GetMissionProgress(mission->GetName())->GetStars();
            EXPECT_EQ(i, flag->GetId());
            // A won mission, with any stars, flies the Allied flag; an unwon one flies the Axis
            // flag.
            EXPECT_EQ(stars > 0 ? TEAM_ALLIES : TEAM_AXIS, flag->GetTeam()) << i;
            EXPECT_EQ(stars, flag->GetNumStars()) << i;
            EXPECT_EQ(ring->GetSizeX(), flag->GetSizeX());
            EXPECT_EQ(ring->GetSizeY(), flag->GetSizeY());
            // The flag is centred on the mission's point: with a ring 64 wide, the first mission's
            // flag_x of 300 gives x 268.
            EXPECT_EQ(mission->GetFlagX() - ring->GetSizeX() / 2, flag->GetX()) << i;
            EXPECT_EQ(mission->GetFlagY() - ring->GetSizeY() / 2, flag->GetY()) << i;
        }
        // The map, the rank box, the flags, and the state last.
        EXPECT_EQ(static_cast<unsigned>(2 + c.flags + 1), view->GetChildCount());
        EXPECT_EQ(view->GetState(), view->GetChild(view->GetChildCount() - 1));
        view->Quit();
        Frame();
    }
}

TEST_F(CampaignViewTest, ArrivalPlaysTheMapMusicLooped)
{
    OpenChoosing(NewProgress());
    // Polled with one frame per try, up to the given limit, until the map music is current.
    EXPECT_TRUE(WaitUntil(
        [&] {
            Frame();
            return AudioSys::GetSingleton()->GetCurrentMusicName() == "data/music/map.mp3";
        },
        10000));
    View()->Quit();
    Frame();
}

TEST_F(CampaignViewTest, TheRankBoxReadsNameRankAndStarsInItsFrameAtTheCorner)
{
    struct RankCase
    {
        const char* name;
        int firstStars;
        int secondStars;
        bool determineRank;
        const char* text;
    };
    // Stars are summed, e.g. 3 + 2 = 5; the rank stays 1 unless DetermineRank runs, and with 10
    // stars it gives Rank 3.
    const RankCase cases[] = {
        {"Ada Byron", 0, 0, false, "Ada Byron   Rank 1   0"},
        {"Wellington", 3, 2, false, "Wellington   Rank 1   5"},
        {"Mo", 5, 5, true, "Mo   Rank 3   10"},
    };
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    const int left = images->GetImage("data/gui/frames/metal/left.png")->GetSizeX();
    const int right = images->GetImage("data/gui/frames/metal/right.png")->GetSizeX();
    const int top = images->GetImage("data/gui/frames/metal/top.png")->GetSizeY();
    const int bottom = images->GetImage("data/gui/frames/metal/bottom.png")->GetSizeY();
    const Image* starPicture = images->GetImage("data/gui/rank_star.png");
    for (const RankCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        CampaignProgress* progress = ProgressWith(c.firstStars, c.secondStars, c.name);
        if (c.determineRank)
            progress->DetermineRank();
        CampaignView* view = OpenChoosing(progress);
        const TextWidget* text = view->GetRankText();
        const GroupWidget* group = view->GetRankGroup();
        const FrameWidget* frame = view->GetRankFrame();
        EXPECT_EQ(c.text, text->GetText());
        EXPECT_EQ(20, group->GetX());
        EXPECT_EQ(16, group->GetY());
        EXPECT_EQ(20, text->GetX());
        // The star follows the text after 4 pixels; the text sits on its
        // middle, 2 pixels lower.
        const Widget* star = group->GetChild(2);
        EXPECT_EQ(text->GetX() + text->GetSizeX() + 4, star->GetX());
        EXPECT_EQ(starPicture->GetSizeX(), star->GetSizeX());
        EXPECT_EQ(star->GetY() + star->GetSizeY() / 2 - text->GetSizeY() / 2 + 2, text->GetY());
        // Positions are on the screen, so the group's width runs from its x of 20 to the star's
        // right edge.
        EXPECT_EQ(star->GetX() + star->GetSizeX() - 20, group->GetSizeX());
        // The frame's inside begins 8 pixels left of and 4 above the group.
        EXPECT_EQ(20 - 8 - left, frame->GetX());
        EXPECT_EQ(16 - 4 - top, frame->GetY());
        EXPECT_EQ(left + 8 + group->GetSizeX() + 8 + right, frame->GetSizeX());
        EXPECT_EQ(top + 4 + group->GetSizeY() + 4 + bottom, frame->GetSizeY());
        view->Quit();
        Frame();
    }
}

TEST_F(CampaignViewTest, TheFirstFlagUnderThePointerTakesTheRingAndTheStateHearsOfChangesOnce)
{
    CampaignView* view = OpenRecorded();
    MissionFlag* first = FlagOf(0);
    MissionFlag* second = FlagOf(1);
    const Spot inFirst = CentreOf(first);

    MouseMove(inFirst.x, inFirst.y);
    // A second move inside the same flag logs nothing new, so "over 0" appears once.
    MouseMove(inFirst.x + 3, inFirst.y + 2);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    MouseMove(5, 700);
    EXPECT_FALSE(first->IsSelected());
    EXPECT_EQ(Log({"over 0", "off 0"}), TakeLog());

    // The second flag laid over the first's lower right quarter: where both
    // are, the first wins and the second loses its ring.
    second->SetX(first->GetX() + first->GetSizeX() / 2);
    second->SetY(first->GetY() + first->GetSizeY() / 2);
    const Spot onlySecond = {second->GetX() + second->GetSizeX() - 2, second->GetY() + second->GetSizeY() - 2};
    const Spot both = {second->GetX() + 2, second->GetY() + 2};
    MouseMove(onlySecond.x, onlySecond.y);
    EXPECT_TRUE(second->IsSelected());
    MouseMove(both.x, both.y);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    MouseDown(both.x, both.y);
    MouseUp(both.x, both.y);
    // Entering the first flag is reported before leaving the second.
    EXPECT_EQ(Log({"over 1", "over 0", "off 1", "click 0"}), TakeLog());

    // Any button clicks; a press beside every flag is the view's to ignore.
    for (int button : {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT})
        PressButton(button, onlySecond.x, onlySecond.y);
    // The move inside PressButton gives "off 0" and "over 1", then each of the three buttons
    // clicks the flag.
    EXPECT_EQ(Log({"off 0", "over 1", "click 1", "click 1", "click 1"}), TakeLog());
    // OnMouseButtonDown returns false beside every flag, and true on a flag for any button,
    // telling the state of the click.
    EXPECT_FALSE(view->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 5, 700));
    EXPECT_TRUE(view->OnMouseButtonDown(MOUSE_BUTTON_RIGHT, onlySecond.x, onlySecond.y));
    EXPECT_EQ(Log({"click 1"}), TakeLog());

    // Disabled, the view changes no ring and tells the state nothing.
    view->SetDisabled(true);
    MouseMove(both.x, both.y);
    PressButton(SDL_BUTTON_LEFT, both.x, both.y);
    // Rings stay as the last enabled move left them, even with the pointer over both flags.
    EXPECT_TRUE(second->IsSelected());
    EXPECT_FALSE(first->IsSelected());
    EXPECT_FALSE(view->OnMouseButtonDown(MOUSE_BUTTON_LEFT, both.x, both.y));
    EXPECT_EQ(Log(), TakeLog());
    view->SetDisabled(false);
    view->Quit();
    Frame();
}

TEST_F(CampaignViewTest, WithoutOpenMissionsThereAreNoFlagsAndPointingDoesNothing)
{
    // The progress is made while no mission is open, then the default campaign is written back;
    // all three missions still exist.
    WriteCampaign(false);
    CampaignProgress* progress = NewProgress();
    WriteCampaign(true);
    ASSERT_EQ(3, progress->GetMissionCount());
    CampaignView* view = new CampaignView(progress);
    view->SetState(new RecordingState(view, "rec", mLog));
    Put(view);
    mLog.clear();
    EXPECT_TRUE(view->GetMissionFlags().empty());
    const Picture shot = Show("no-flags");
    // (300, 400) is the first mission's flag point, yet no flag stands there.
    MouseMove(300, 400);
    PressButton(SDL_BUTTON_LEFT, 300, 400);
    EXPECT_FALSE(view->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 300, 400));
    EXPECT_EQ(Log(), TakeLog());
    view->Quit();
    Frame();
}

TEST_F(CampaignViewTest, TransitionToPlaysItsTransitionThenHandsOverToTheNextState)
{
    CampaignView* view = Put(new CampaignView(NewProgress()));
    RecordingState* next = new RecordingState(view, "next", mLog);
    // Opening from 0 to 100 pixels at 1200 per second.
    view->SetState(new CampaignViewStates::TransitionTo(view, next, new CircleWipe(512, 384, 0.0f, 100.0f)));
    // This frame only switches to TransitionTo; the loop counts the updates after it.
    Frame(0.02f);
    int updates = 0;
    while (view->GetState() != next && updates < 100)
    {
        Frame(0.02f);
        ++updates;
    }
    // Five updates open it; the sixth hands over, at its own end.
    EXPECT_EQ(6, updates);
    EXPECT_EQ(next, view->GetState());
    EXPECT_EQ(Log({"enter next (last)"}), TakeLog());

    // Left before its end, it takes the next state with it.
    view->SetState(new CampaignViewStates::TransitionTo(view, new RecordingState(view, "never", mLog),
                                                        new CircleWipe(512, 384, 0.0f, 1000.0f)));
    Frames(3, 0.02f);
    view->Quit();
    Frame();
    EXPECT_EQ(Log({"exit next (last)"}), TakeLog());
}
