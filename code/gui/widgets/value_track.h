#pragma once

// The mapping between the values 0..maxValue of a slider or scroll bar and
// the positions of its handle, which travels from first to last pixel. With
// no room to travel (last not beyond first) the value is 0 and the handle
// stays at first.
namespace ValueTrack
{
    int ValueForPosition(int position, int first, int last, int maxValue);
    // first when maxValue is not above 0.
    int PositionForValue(int value, int first, int last, int maxValue);
}
