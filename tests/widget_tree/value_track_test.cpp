/*
 * Checks ValueTrack's two mappings between a handle position and an integer value from 0 to a
 * maximum, including clamping outside the track and the cases with no room.
 */
#include "gui/widgets/value_track.h"

#include <gtest/gtest.h>

TEST(ValueTrackTest, PositionsMapToValuesWithTheEndsPinned)
{
    // A slider's handle from 100 to 290 for the values 0 to 10.
    const struct
    {
        int position;
        int value;
    } cases[] = {{100, 0}, {118, 0}, {119, 1}, {235, 7}, {290, 10}, {-50, 0}, {900, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(ValueTrack::ValueForPosition(c.position, 100, 290, 10), c.value) << c.position;
}

TEST(ValueTrackTest, ValuesMapToPositionsWithTheEndsPinned)
{
    const struct
    {
        int value;
        int position;
    } cases[] = {{0, 66}, {3, 136}, {19, 514}, {-4, 66}, {40, 514}};
    for (const auto& c : cases)
        EXPECT_EQ(ValueTrack::PositionForValue(c.value, 66, 514, 19), c.position) << c.value;
}

TEST(ValueTrackTest, AMaximumOf0OrATrackWithoutRoomKeepsTheHandleAtTheStart)
{
    EXPECT_EQ(ValueTrack::ValueForPosition(250, 100, 290, 0), 0);
    EXPECT_EQ(ValueTrack::PositionForValue(5, 100, 290, 0), 100);
    EXPECT_EQ(ValueTrack::ValueForPosition(150, 100, 100, 10), 0);
    EXPECT_EQ(ValueTrack::PositionForValue(5, 100, 100, 10), 100);
}
