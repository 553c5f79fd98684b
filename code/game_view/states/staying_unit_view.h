#pragma once

class GameView;
class UnitView;

// What loading and merging leave behind: one view on the tile, the one of
// the unit that stays (the transport, the absorbing unit), showing that
// unit's values after the event, while the view that walked in is taken
// off the screen and deleted.
class StayingUnitView
{
public:
    static void Settle(GameView* gameView, UnitView* walker, UnitView* staying);
};
