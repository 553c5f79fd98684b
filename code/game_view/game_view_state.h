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
    // A window (a menu, a sheet, a question, a card, the mission's end)
    // stands over the side bar and the lesson panel, wherever that was
    // dragged, takes input before them and covers them: every press,
    // release and move on it is its own, blank parts included. The other
    // states show the match on the map, under the panels, which take input
    // before them.
    virtual bool IsWindow() const;

protected:
    GameView* mGameView;
};
