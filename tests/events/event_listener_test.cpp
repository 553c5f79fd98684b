/*
 * Tests EventListener and SingleEventListener against the queue. A record arrives equal field by
 * field even though the queue holds it big-endian, each ListenToEvent call adds one more delivery,
 * and one object can listen to several types on several queues. Listeners of a type run in
 * registration order, either the queue or the listener may be destroyed first, and a raw payload
 * of the wrong size stops the program. Keeper stores whole Number records, while Recorder and
 * RawSpy log text lines and raw payloads.
 */
#include "event_system/event_listener.h"

#include "recorders.h"
#include "test_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestRecord::Empty;
using TestRecord::Number;
using TestRecord::Other;

namespace
{
    // Keeps the whole records it receives, to compare them field by field.
    class Keeper : public EventListener<Keeper>
    {
    public:
        void ReceiveEvent(const Number& record) { mNumbers.push_back(record); }
        std::vector<Number> mNumbers;
    };
}

TEST(EventListener, RecordArrivesEqualFieldByField)
{
    EventQueue queue;
    Keeper keeper;
    keeper.ListenToEvent<Number>(&keeper, &queue);

    // 0x01020304 has four distinct bytes and -2 is negative, so a missed or wrong swap of either
    // field shows.
    const Number sent(0x01020304, -2);
    queue.AddEvent(sent);
    queue.DispatchEvents(0);

    ASSERT_EQ(keeper.mNumbers.size(), 1u);
    EXPECT_EQ(keeper.mNumbers[0].mValue, sent.mValue);
    EXPECT_EQ(keeper.mNumbers[0].mSecond, sent.mSecond);
}

TEST(EventListener, QueueHoldsTheRecordInBigEndianForm)
{
    EventQueue queue;
    RawSpy spy(GlobalGetEventTypeId<Number>());
    queue.AddEventListener(&spy);

    queue.AddEvent(Number(0x01020304, -2));
    queue.DispatchEvents(0);

    ASSERT_EQ(spy.mPayloads.size(), 1u);
    // Each 4-byte field is stored most significant byte first: 0x01020304 as 01 02 03 04 and -2 as
    // FF FF FF FE.
    EXPECT_EQ(spy.mPayloads[0], std::string("\x01\x02\x03\x04\xFF\xFF\xFF\xFE", 8));
}

TEST(EventListener, ListeningTwiceDeliversEachRecordTwice)
{
    EventQueue queue;
    std::vector<std::string> log;
    Recorder recorder(&log, "r");
    recorder.ListenToEvent<Other>(&recorder, &queue);
    // The second call registers a second listener for the same type, so one record gives two log
    // lines.
    recorder.ListenToEvent<Other>(&recorder, &queue);

    queue.AddEvent(Other(5));
    queue.DispatchEvents(0);

    EXPECT_EQ(log, std::vector<std::string>({"r Other 5", "r Other 5"}));
}

TEST(EventListener, OneObjectReceivesSeveralTypesFromSeveralQueues)
{
    EventQueue first;
    EventQueue second;
    std::vector<std::string> log;
    Recorder recorder(&log, "r");
    recorder.ListenToEvent<Number>(&recorder, &first);
    recorder.ListenToEvent<Empty>(&recorder, &first);
    recorder.ListenToEvent<Other>(&recorder, &second);

    first.AddEvent(Empty());
    second.AddEvent(Other(2));
    first.AddEvent(Number(1, 7));
    // Dispatching the second queue first shows that each queue delivers only its own records;
    // within a queue the order is the order added.
    second.DispatchEvents(0);
    first.DispatchEvents(0);

    EXPECT_EQ(log, std::vector<std::string>({"r Other 2", "r Empty", "r Number 1 7"}));
}

TEST(EventListener, EarlierRegistrationReceivesFirst)
{
    // The match registers on the chat queue before the chat window does.
    EventQueue chatQueue;
    std::vector<std::string> log;
    Recorder match(&log, "match");
    Recorder chatWindow(&log, "window");
    match.ListenToEvent<Other>(&match, &chatQueue);
    chatWindow.ListenToEvent<Other>(&chatWindow, &chatQueue);

    chatQueue.AddEvent(Other(1));
    chatQueue.DispatchEvents(0);

    EXPECT_EQ(log, std::vector<std::string>({"match Other 1", "window Other 1"}));
}

TEST(EventListener, QueueAndListenerMayDieInEitherOrder)
{
    std::vector<std::string> log;
    {
        // Listener first: the queue is left with no listener.
        EventQueue queue;
        auto recorder = std::make_unique<Recorder>(&log, "r");
        recorder->ListenToEvent<Number>(recorder.get(), &queue);
        recorder->ListenToEvent<Other>(recorder.get(), &queue);
        // The recorder is gone before anything is dispatched, so its queued Number finds no
        // listener and is dropped.
        recorder.reset();
        queue.AddEvent(Number(1));
        queue.DispatchEvents(0);
    }
    {
        // Queue first: the listener is left with nothing to unregister from.
        auto queue = std::make_unique<EventQueue>();
        Recorder recorder(&log, "r");
        recorder.ListenToEvent<Number>(&recorder, queue.get());
        recorder.ListenToEvent<Other>(&recorder, queue.get());
        // The recorder outlives the queue, so its destructor must not unregister from it.
        queue.reset();
    }
    EXPECT_TRUE(log.empty());
}

namespace
{
    void DeliverFourBytesAsANumber()
    {
        Keeper keeper;
        SingleEventListener<Number, Keeper> listener(&keeper);
        const char bytes[4] = {};
        // A Number is 8 bytes, so handing over 4 trips the size assertion in ReceiveRawEvent.
        listener.ReceiveRawEvent(bytes, 4);
    }
}

TEST(EventListenerDeathTest, PayloadOfTheWrongSizeStops)
{
    EXPECT_DEATH(DeliverFourBytesAsANumber(), "failed assertion `rawDataSize == ");
}
