/*
 * Maps a handle position to a value and back by integer linear scaling, clamping each result. With
 * first 20, last 120 and maxValue 10, position 70 gives (50*10)/100 = 5, and value 5 gives 20 +
 * (100*5)/10 = 70.
 */
#include "gui/widgets/value_track.h"

#include "utils/math.h"

namespace ValueTrack
{
    int ValueForPosition(int position, int first, int last, int maxValue)
    {
        if (last <= first)
            return 0;
        return Clamped(0, ((position - first) * maxValue) / (last - first), maxValue);
    }

    int PositionForValue(int value, int first, int last, int maxValue)
    {
        if (maxValue <= 0 || last <= first)
            return first;
        return Clamped(first, first + ((last - first) * value) / maxValue, last);
    }
}
