#pragma once

#include "game/game_types.h"

class GameView;

// The attack ranges that holding Ctrl shows in place of a state's marks:
// over a visible unit, every tile it could fire at this turn or the next
// and its own tile; elsewhere, every visible unit's tile, so the player can
// see what to point at. Where the side bar or the lesson panel covers the
// map, the pointer is on no tile, as off the map. The turn state and the
// selected-unit state each keep one and put their own marks back when Ctrl
// is let go.
class AttackRangeDisplay
{
public:
    explicit AttackRangeDisplay(GameView* gameView);

    // Once a frame: the ranges follow the pointer while Ctrl is held. True
    // when Ctrl was let go this frame: the owner marks the map again.
    bool Update();
    bool IsShown() const { return mShown; }
    // The match changed while the ranges show: they are shown anew for
    // where the pointer is.
    void Refresh();

private:
    // Every mark cleared, then the marks for where the pointer is.
    void ShowAnew();
    // The marks for a pointer at (x, y); unchanged unless the unit pointed
    // at changed or `force`. On a tile the terrain panel tells of it; on no
    // tile the panel is left to the state's hover, which goes on telling of
    // the tile last pointed at in the open while the pointer rests on the
    // side bar or the lesson panel.
    void Show(int x, int y, bool force);

    GameView* mGameView;
    bool mShown;
    UnitId mShownUnitId;
};
