#pragma once

#include "gui/group_widget.h"

class GameView;

// The base of every state of the battle screen. A state is a child widget of
// the screen while it is current, so it is updated, drawn and given input
// like any other child; the screen switches states only at the start of its
// own update.
class GameViewState : public GroupWidget
{
public:
    explicit GameViewState(GameView* gameView);
    ~GameViewState() override;

    // After the state became current and the screen takes input again.
    virtual void OnEnter();
    // While the state is still current, just before it is removed.
    virtual void OnExit();

protected:
    GameView* mGameView;
};
