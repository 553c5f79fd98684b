#pragma once

#include "game/game_types.h"
#include "gui/group_widget.h"

class FrameWidget;
class GameView;
class TextWidget;

// The side bar's turn panel: whose turn it is, the turn number and the money
// of that side, and, for missions with a turn limit, a banner at the top of
// the screen with the turns remaining. The side and the turn change when the
// battle screen shows a new turn; the money is read from the match every
// frame, so that however it changed (income, repairs, a card, a purchase, a
// loaded match, the other computer's command) and whatever window or
// dialog stands over the match, the bar shows what the side holds.
class TurnInfoWidget : public GroupWidget
{
public:
    // The banner and its frame go into the battle screen's group.
    explicit TurnInfoWidget(GameView* view);

    void Update(float dt) override;

    // The side on turn, its turn number and its money.
    void Refresh();
    // Takes the side on turn and the turn number from the match.
    void SetTurnText();
    // Takes the shown side's money from the match.
    void RefreshMoney();

    int GetMoney() const { return mMoney; }
    const TextWidget* GetTeamText() const { return mTeamText; }
    const TextWidget* GetTurnText() const { return mTurnText; }
    const TextWidget* GetMoneyText() const { return mMoneyText; }
    const TextWidget* GetTurnsLeftText() const { return mTurnsLeftText; }
    const FrameWidget* GetTurnsLeftFrame() const { return mTurnsLeftFrame; }

private:
    // The banner follows the match's turn every frame.
    void RefreshBanner();
    void SetMoneyText();

    GameView* mGameView;
    TextWidget* mTeamText;
    TextWidget* mTurnText;
    TextWidget* mMoneyText;
    TextWidget* mTurnsLeftText;
    FrameWidget* mTurnsLeftFrame;
    // The side the panel names: the money is this side's, so that the lines
    // never disagree while the match has passed the turn on and the screen
    // is still showing the end of the last one.
    Team mTeam;
    int mMoney;
};
