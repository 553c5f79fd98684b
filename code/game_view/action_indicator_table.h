#pragma once

// What each of the map's tile markers shows: the animation looped on the tile
// (under "data/map_indicators/"), the animation while the pointer is over the
// tile, and the pointer picture then (under the GUI's pointer folder). Null
// for none. Indexed by MapView::ActionIndicator.
class ActionIndicatorTable
{
public:
    static const int COUNT = 16;

    static const char* GetAnimation(int indicator);
    static const char* GetHoverAnimation(int indicator);
    static const char* GetPointerImage(int indicator);
};
