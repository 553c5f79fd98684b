#include "game_view/turn_info_widget.h"

#include "game/game.h"
#include "game/match_bounds.h"
#include "game/mission_info.h"
#include "game/team.h"
#include "game_view/format_money_string.h"
#include "game_view/game_view.h"
#include "game_view/panel_content.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

TurnInfoWidget::TurnInfoWidget(GameView* view)
    : GroupWidget(0, 0), mGameView(view), mTeamText(nullptr), mTurnText(nullptr), mMoneyText(nullptr),
      mTurnsLeftText(nullptr), mTurnsLeftFrame(nullptr), mMoney(0)
{
    const Font* font = PanelContent::GetFont(24);
    mTeamText = new TextWidget(0, 0, "Allied Forces", font);
    mTurnText = new TextWidget(0, mTeamText->GetY() + mTeamText->GetSizeY(), "Turn 999", font);
    mMoneyText = new TextWidget(0, mTurnText->GetY() + mTurnText->GetSizeY(), "$9,999,999", font);

    // Centred once, on the widest text it will show.
    mTurnsLeftText = new TextWidget(0, 0, "XX turns remaining", font, Colour(1.0f, 1.0f, 1.0f, 1.0f));
    mTurnsLeftText->SetX((RenderSys::GetSingleton()->GetScreenSizeX() - mTurnsLeftText->GetSizeX()) / 2);
    mTurnsLeftFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/white");
    mTurnsLeftFrame->SetColour(Colour(0.0f, 0.0f, 0.0f, 0.5f));
    mTurnsLeftFrame->Frame(mTurnsLeftText, 16, 0);

    AddChild(mTeamText);
    AddChild(mTurnText);
    AddChild(mMoneyText);
    SnapToChildren();
    mGameView->AddChild(mTurnsLeftFrame);
    mGameView->AddChild(mTurnsLeftText);
    SetX(0);
    SetY(0);
    Refresh();
    // A screen drawn before its first update shows no placeholder banner.
    RefreshBanner();
}

void TurnInfoWidget::Update(float dt)
{
    GroupWidget::Update(dt);
    RefreshBanner();
}

void TurnInfoWidget::RefreshBanner()
{
    const Game& game = mGameView->GetGame();
    const MissionInfo* mission = game.GetMissionInfo();
    const bool limited = mission && mission->GetTurnLimit() > 0;
    if (limited)
    {
        // A loaded match may stand past its limit; the count stops at 0.
        const int left = Max(0, mission->GetTurnLimit() - game.GetCurrentTurnNumber() + 1);
        mTurnsLeftText->SetText(std::to_string(left) + " turns remaining");
    }
    mTurnsLeftText->SetVisible(limited);
    mTurnsLeftFrame->SetVisible(limited);
}

void TurnInfoWidget::Refresh()
{
    SetTurnText();
    RefreshMoney();
}

void TurnInfoWidget::SetTurnText()
{
    const Game& game = mGameView->GetGame();
    mTeamText->SetText(game.GetCurrentTeam() == TEAM_ALLIES ? "Allied Forces" : "Central Army");
    mTurnText->SetText("Turn " + std::to_string(game.GetCurrentTurnNumber()));
}

void TurnInfoWidget::RefreshMoney()
{
    const Game& game = mGameView->GetGame();
    mMoney = game.GetTeamMoney(game.GetCurrentTeam());
    SetMoneyText();
}

void TurnInfoWidget::AdjustMoney(int amount)
{
    // The same rule as the match's, so that the money shown ends where the
    // team's money stands.
    mMoney = MatchBounds::AddMoney(mMoney, amount);
    SetMoneyText();
}

void TurnInfoWidget::SetMoneyText()
{
    // The other side's money stays hidden while the computer or the person
    // at the other computer moves.
    if (mGameView->GetViewTeam() != mGameView->GetGame().GetCurrentTeam())
        mMoneyText->SetText("$?");
    else
        mMoneyText->SetText(FormatMoneyString(mMoney));
}
