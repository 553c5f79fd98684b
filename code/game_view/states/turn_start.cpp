/*
 * Builds and times the turn banner. OnEnter hides the pointer, stops scrolling, stacks two centred
 * text lines (the side's name over the line from GetTurnText) inside a metal frame, and then
 * centres the whole state vertically. Update counts the time shown. Once that time passes the
 * banner hold, or Space or Escape is pressed, it hands the screen to the side on turn and lets the
 * match run again.
 */
#include "game_view/states/turn_start.h"

#include "game/game.h"
#include "game/mission_info.h"
#include "game/player.h"
#include "game_view/game_view.h"
#include "game_view/states/battle_timing.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "input/keyboard.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

#include <string>

namespace
{
    // Who plays whom tells whether "Your Turn" means anything: not when
    // both seats are at this computer, nor in a campaign or a lesson, which
    // one person plays against the computer anyway.
    bool ShowsWhoseTurn(const Game& game)
    {
        // Any campaign progress means a campaign, where the line never names a side.
        if (game.GetCampaignProgress())
            return false;
        // A match of the map editor has no mission, hence no lesson.
        const MissionInfo* mission = game.GetMissionInfo();
        if (mission && !mission->GetTutorialFileName().empty())
            return false;
        // In the remaining matches it names whose turn it is only when at least one of the two
        // seats is not at this computer.
        return !(game.GetPlayer(TEAM_ALLIES)->IsLocalUser() && game.GetPlayer(TEAM_AXIS)->IsLocalUser());
    }

    int CentredX(const Widget* widget)
    {
        // Integer centring: an 800-pixel screen and a 300-pixel widget give 250.
        return (RenderSys::GetSingleton()->GetScreenSizeX() - widget->GetSizeX()) / 2;
    }
}

namespace GameViewStates
{
    TurnStart::TurnStart(GameView* gameView)
        : GameViewState(gameView), mTime(0.0f), mTeamLine(nullptr), mTurnLine(nullptr), mFrame(nullptr)
    {
    }

    std::string TurnStart::GetTurnText(const Game& game)
    {
        std::string text = "Turn " + std::to_string(game.GetCurrentTurnNumber());
        if (ShowsWhoseTurn(game))
            text += game.IsCurrentTeamLocalUser() ? " (Your Turn)" : " (Opponent's Turn)";
        return text;
    }

    void TurnStart::OnEnter()
    {
        Gui::GetSingleton()->ShowMousePointer(false);
        mGameView->SetScrollingEnabled(false);

        const Game& game = mGameView->GetGame();
        FontManager* fonts = RenderSys::GetSingleton()->GetFontManager();
        // Any team other than TEAM_ALLIES is named Central Army.
        const char* teamName = game.GetCurrentTeam() == TEAM_ALLIES ? "Allied Forces" : "Central Army";
        mTeamLine =
            new TextWidget(0, 0, teamName, fonts->GetFont("typewriter", 36), Colour(1.0f, 1.0f, 1.0f, 1.0f));
        mTeamLine->SetX(CentredX(mTeamLine));
        // The turn line starts right below the team line, which sits at y 0.
        mTurnLine = new TextWidget(0, mTeamLine->GetY() + mTeamLine->GetSizeY(), GetTurnText(game),
                                   fonts->GetFont("typewriter", 18));
        mTurnLine->SetX(CentredX(mTurnLine));
        AddChild(mTeamLine);
        AddChild(mTurnLine);
        // The state is first sized to the two lines so the frame can be fitted around them; the
        // second snap grows it to the frame before the vertical centring.
        SnapToChildren();

        mFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
        mFrame->Frame(this, 100, 5);
        AddChild(mFrame, ADD_AT_FRONT);
        SnapToChildren();
        SetY((RenderSys::GetSingleton()->GetScreenSizeY() - GetSizeY()) / 2);
    }

    void TurnStart::Update(float dt)
    {
        GameViewState::Update(dt);
        mTime += dt;
        const Keyboard* keyboard = Keyboard::GetSingleton();
        // mTime only grows, so once the hold has passed, StartTurn is called on every later frame
        // until the screen leaves this state.
        if (mTime > BattleTiming::GetBannerHold() || keyboard->IsKeyPressed(SDLK_ESCAPE) ||
            keyboard->IsKeyPressed(SDLK_SPACE))
            StartTurn();
    }

    void TurnStart::StartTurn()
    {
        mGameView->EndHandOver();
        mGameView->SetUpdateGame(true);
    }
}
