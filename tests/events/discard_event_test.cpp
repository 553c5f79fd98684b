/*
 * Tests DiscardEvent: it removes the oldest queued record without calling any listener, leaves
 * later records to be dispatched as usual, and changes nothing on an empty queue.
 */
#include "event_system/event_queue.h"

#include "recorders.h"
#include "test_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DiscardEventTest, RemovesOnlyTheOldestRecordWithoutDeliveringIt)
{
    std::vector<std::string> log;
    EventQueue queue;
    Recorder recorder(&log, "r");
    recorder.ListenToEvent<TestRecord::Number>(&recorder, &queue);
    queue.AddEvent(TestRecord::Number(1));
    queue.AddEvent(TestRecord::Number(2));

    // Number(1) goes unseen; Number(2) stays queued.
    queue.DiscardEvent();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(queue.IsEmpty());

    queue.DispatchEvents(0);
    EXPECT_EQ(log, std::vector<std::string>({"r Number 2 0"}));
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(DiscardEventTest, DoesNothingOnAnEmptyQueue)
{
    EventQueue queue;
    queue.DiscardEvent();
    EXPECT_TRUE(queue.IsEmpty());
}
