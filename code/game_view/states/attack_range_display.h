#pragma once

#include "game/game_types.h"

class GameView;

// The attack ranges that holding Ctrl shows in place of a state's marks:
// over a visible unit, every tile it could fire at this turn or the next
// and its own tile; elsewhere, every visible unit's tile, so the player can
// see what to point at. The turn state and the selected-unit state each
// keep one and put their own marks back when Ctrl is let go.
class AttackRangeDisplay
{
public:
    explicit AttackRangeDisplay(GameView* gameView);

    // Once a frame. True when Ctrl was let go this frame: the owner marks
    // the map again.
    bool Update();
    // The pointer moved to (x, y): the ranges follow it while they show.
    // The point comes from the move itself: the mouse snapshot is taken
    // after the frame's events are handed out, so it still holds the
    // previous position.
    void OnPointerMoved(int x, int y);
    bool IsShown() const { return mShown; }

private:
    void Show(int x, int y, bool force);

    GameView* mGameView;
    bool mShown;
    UnitId mShownUnitId;
};
