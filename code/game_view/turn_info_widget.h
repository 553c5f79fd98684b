#pragma once

#include "gui/group_widget.h"

class FrameWidget;
class GameView;
class TextWidget;

// The side bar's turn panel: whose turn it is, the turn number and the money
// of the side on turn, and, for missions with a turn limit, a banner at the
// top of the screen with the turns remaining. The money shown is the panel's
// own: the battle screen re-reads it from the match at certain events, and
// the banners of income and repairs move it when they close, so that the
// money changes on screen when the player is told why.
class TurnInfoWidget : public GroupWidget
{
public:
    // The banner and its frame go into the battle screen's group.
    explicit TurnInfoWidget(GameView* view);

    void Update(float dt) override;

    void Refresh();
    void SetTurnText();
    // Takes the money of the side on turn from the match.
    void RefreshMoney();
    // Moves the money shown, without reading the match.
    void AdjustMoney(int amount);
    void SetMoneyText();

    int GetMoney() const { return mMoney; }
    const TextWidget* GetTeamText() const { return mTeamText; }
    const TextWidget* GetTurnText() const { return mTurnText; }
    const TextWidget* GetMoneyText() const { return mMoneyText; }
    const TextWidget* GetTurnsLeftText() const { return mTurnsLeftText; }
    const FrameWidget* GetTurnsLeftFrame() const { return mTurnsLeftFrame; }

private:
    // The banner follows the match's turn every frame.
    void RefreshBanner();

    GameView* mGameView;
    TextWidget* mTeamText;
    TextWidget* mTurnText;
    TextWidget* mMoneyText;
    TextWidget* mTurnsLeftText;
    FrameWidget* mTurnsLeftFrame;
    int mMoney;
};
