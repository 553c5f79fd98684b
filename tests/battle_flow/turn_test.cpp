#include "flow_fixture.h"

#include "game/campaign_progress.h"
#include "game/game.h"
#include "game/game_settings.h"
#include "game/mission_info.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/turn_start.h"
#include "game_view/terrain_info_widget.h"
#include "game_view/unit_info_widget.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font.h"
#include "support/test_paths.h"

#include <fstream>

using GameViewStates::TurnInProgress;
using GameViewStates::TurnStart;

namespace
{
    // Two allied infantry and an axis one on grass.
    MatchBuilder SmallBoard()
    {
        MatchBuilder board({
            "........",
            " ........",
            "........",
            " ........",
            "........",
            " ........",
        });
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
        board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 3);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 2);
        return board;
    }

    std::unique_ptr<MissionInfo> MissionFile(const std::string& lines)
    {
        const std::string path = TestPaths::MakeScratchFolder("flow-mission") + "/mission.mis";
        std::ofstream(path) << lines;
        return std::unique_ptr<MissionInfo>(MissionInfo::LoadFromMisFile(path));
    }

    class TurnFlowTest : public BattleFlowTest
    {
    protected:
        // The time from the banner's first frame until the match runs
        // again; `during` acts a few frames in.
        float TimeUntilTurnStarts(const std::function<void()>& during)
        {
            EXPECT_TRUE(RunUntilState<TurnStart>(60));
            EXPECT_FALSE(mView->GetUpdateGame());
            const int start = mFrameCount;
            Frames(10);
            during();
            RunUntil([&] { return mView->GetUpdateGame(); }, 600);
            return (mFrameCount - start) * FRAME;
        }
    };
}

TEST_F(TurnFlowTest, BannerHoldsByTheGameSpeedAndEndsOnSpaceOrEscapeButNotOnAClick)
{
    struct Case
    {
        int speed;
        const char* input;
        float hold;
    };
    const Case cases[] = {
        {100, "", 1.0f},
        {50, "", 2.0f},
        {0, "", 3.0f},
        {50, "space", 0.0f},
        {50, "Escape", 0.0f},
        {100, "click", 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.speed) + " " + c.input);
        GameSettings::GetSingleton()->SetGameSpeed(c.speed);
        MatchBuilder board = SmallBoard();
        StartView(LoadInTurn(board));
        const std::string input = c.input;
        const float time = TimeUntilTurnStarts([&] {
            if (input == "click")
                ClickScreen(500, 300);
            else if (!input.empty())
                PressKey(input);
        });
        if (c.hold > 0.0f)
            EXPECT_NEAR(time, c.hold, 3 * FRAME);
        else
            EXPECT_LT(time, 0.4f);
        EXPECT_TRUE(RunUntilState<TurnInProgress>(5));
        CloseView();
    }
}

TEST_F(TurnFlowTest, BannerNamesTheSideAndTheTurnAndWhoseTurnOnlyWhereItIsNotPlain)
{
    struct Case
    {
        const char* name;
        Player::Type allies;
        Player::Type axis;
        Team team;
        const char* mission; // extra lines of the mission file
        bool campaign;
        const char* teamLine;
        const char* turnLine;
    };
    const Case cases[] = {
        {"hotseat", Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER, TEAM_ALLIES, "", false, "Allied Forces",
         "Turn 1"},
        {"against the computer", Player::TYPE_LOCAL_USER, Player::TYPE_CPU, TEAM_ALLIES, "", false,
         "Allied Forces", "Turn 1 (Your Turn)"},
        {"the computer's turn", Player::TYPE_LOCAL_USER, Player::TYPE_CPU, TEAM_AXIS, "", false, "Central Army",
         "Turn 1 (Opponent's Turn)"},
        {"tutorial", Player::TYPE_LOCAL_USER, Player::TYPE_CPU, TEAM_ALLIES,
         "tutorial=data/missions/tutorial/none.tut\n", false, "Allied Forces", "Turn 1"},
        {"campaign", Player::TYPE_LOCAL_USER, Player::TYPE_CPU, TEAM_ALLIES, "", true, "Allied Forces", "Turn 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MissionInfo> mission =
            MissionFile(std::string("type=versus\nname=Flow\nmap=data/missions/unused.map\nmusic=none.mp3\n") +
                        c.mission);
        ASSERT_TRUE(mission);
        std::unique_ptr<CampaignProgress> campaign(c.campaign ? CampaignProgress::StartNew("Flow") : nullptr);
        MatchBuilder board = SmallBoard();
        board.SetPlayerType(TEAM_ALLIES, c.allies);
        board.SetPlayerType(TEAM_AXIS, c.axis);
        board.SetState(Game::STATE_TURN_IN_PROGRESS);
        board.SetCurrentTeam(c.team);
        StartView(board.Load(*mission, campaign.get()));
        TurnStart* banner = RunUntilState<TurnStart>(60);
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->GetTeamLine()->GetText(), c.teamLine);
        EXPECT_EQ(banner->GetTurnLine()->GetText(), c.turnLine);
        CloseView();
    }
}

TEST_F(TurnFlowTest, BannerLayout)
{
    MatchBuilder board = SmallBoard();
    StartView(LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_CPU));
    TurnStart* banner = RunUntilState<TurnStart>(60);
    ASSERT_TRUE(banner);
    const TextWidget* team = banner->GetTeamLine();
    const TextWidget* turn = banner->GetTurnLine();
    EXPECT_EQ(team->GetFont()->GetPointSize(), 36);
    EXPECT_EQ(turn->GetFont()->GetPointSize(), 18);
    const Colour white = team->GetColour();
    EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);
    EXPECT_EQ(turn->GetColour().r, 0.7f);
    EXPECT_EQ(team->GetX(), (1024 - team->GetSizeX()) / 2);
    EXPECT_EQ(turn->GetX(), (1024 - turn->GetSizeX()) / 2);
    EXPECT_EQ(turn->GetY(), team->GetY() + team->GetSizeY());
    // The metal frame: 100 px beside the wider line, 5 above and below.
    const FrameWidget* frame = banner->GetFrame();
    EXPECT_LE(frame->GetX(), std::min(team->GetX(), turn->GetX()) - 100);
    EXPECT_GE(frame->GetX() + frame->GetSizeX(),
              std::max(team->GetX() + team->GetSizeX(), turn->GetX() + turn->GetSizeX()) + 100);
    EXPECT_LE(frame->GetY(), team->GetY() - 5);
    EXPECT_GE(frame->GetY() + frame->GetSizeY(), turn->GetY() + turn->GetSizeY() + 5);
    // Centred vertically as a whole.
    EXPECT_EQ(banner->GetY(), (768 - banner->GetSizeY()) / 2);
    // Once the opening wipe has gone (half a second of the banner's one).
    ASSERT_TRUE(RunUntil([&] { return mView->IsWipeComplete(); }, 60));
    ASSERT_EQ(CurrentState<TurnStart>(), banner);
    Shot("turn-banner");
    EXPECT_FALSE(Gui::GetSingleton()->IsMousePointerVisible());
}
