/*
 * Tests EventQueue: dispatch order and the count argument, dropping of records nobody listens to,
 * the payloads listeners see, copying of raw events, the two destruction orders of queue and
 * listener, and adding to another queue from inside a delivery. It also checks the assertions that
 * stop the program when a queue is added to, dispatched again or has its registrations changed
 * during its own dispatch, or when a listener is removed or added twice wrongly. The
 * EventQueueTest fixture gives each test a queue with one Recorder already listening to Number.
 * RuleBreaker commits one misdeed from inside a delivery to drive the death tests.
 */
#include "event_system/event_queue.h"

#include "recorders.h"
#include "test_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using TestRecord::Empty;
using TestRecord::Number;
using TestRecord::Other;

namespace
{
    class EventQueueTest : public ::testing::Test
    {
    protected:
        // mLog and mQueue are declared before mRecorder, so they exist when it is built and are
        // destroyed after it; the recorder registers on mQueue here.
        EventQueueTest() : mRecorder(&mLog, "r")
        {
            mRecorder.ListenToEvent<Number>(&mRecorder, &mQueue);
        }

        void AddNumbers(int count)
        {
            // Queues Number(1) to Number(count); built with one argument, each logs with a
            // trailing 0, as in "r Number 1 0".
            for (int i = 1; i <= count; ++i)
                mQueue.AddEvent(Number(i));
        }

        std::vector<std::string> mLog;
        EventQueue mQueue;
        Recorder mRecorder;
    };

    struct DispatchCase
    {
        // Passed to DispatchEvents; mDelivered is how many of the three queued records that call
        // should deliver.
        int mCount;
        size_t mDelivered;
    };

    class DispatchCountTest : public EventQueueTest, public ::testing::WithParamInterface<DispatchCase>
    {
    };
}

TEST_F(EventQueueTest, NewQueueIsEmptyAndDispatchingItDoesNothing)
{
    EventQueue queue;
    EXPECT_TRUE(queue.IsEmpty());
    queue.DispatchEvents(0);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_P(DispatchCountTest, DeliversOldestFirstUpToTheCount)
{
    AddNumbers(3);
    mQueue.DispatchEvents(GetParam().mCount);

    const std::vector<std::string> all = {"r Number 1 0", "r Number 2 0", "r Number 3 0"};
    // The expected log is the first mDelivered lines of the full three.
    const std::vector<std::string> expected(all.begin(), all.begin() + GetParam().mDelivered);
    EXPECT_EQ(mLog, expected);
    // The queue is empty exactly when all three went out.
    EXPECT_EQ(mQueue.IsEmpty(), GetParam().mDelivered == 3);

    // The rest stays queued, in order.
    mQueue.DispatchEvents(0);
    EXPECT_EQ(mLog, all);
    EXPECT_TRUE(mQueue.IsEmpty());
}

// 0 and -1 deliver everything, 1 and 2 deliver that many, and 5, more than are queued, stops at
// the three there are.
INSTANTIATE_TEST_SUITE_P(Counts, DispatchCountTest,
                         ::testing::Values(DispatchCase{0, 3}, DispatchCase{-1, 3}, DispatchCase{1, 1},
                                           DispatchCase{2, 2}, DispatchCase{5, 3}));

TEST_F(EventQueueTest, UnlistenedRecordIsDroppedAndCountsAsDelivered)
{
    mQueue.AddEvent(Other(9));
    mQueue.AddEvent(Number(1));

    // Other(9) has no listener, yet it uses up the count of 1, so Number(1) waits for the next
    // call.
    mQueue.DispatchEvents(1);
    EXPECT_TRUE(mLog.empty());
    EXPECT_FALSE(mQueue.IsEmpty());

    mQueue.DispatchEvents(1);
    EXPECT_EQ(mLog, std::vector<std::string>({"r Number 1 0"}));
    EXPECT_TRUE(mQueue.IsEmpty());
}

TEST_F(EventQueueTest, OnlyUnlistenedRecordsLeaveAnEmptyQueue)
{
    mQueue.AddEvent(Other(1));
    mQueue.AddEvent(Other(2));
    mQueue.DispatchEvents(0);
    EXPECT_TRUE(mQueue.IsEmpty());
    EXPECT_TRUE(mLog.empty());
}

TEST_F(EventQueueTest, RecordsOfDifferentTypesKeepTheirCommonOrder)
{
    Recorder other(&mLog, "o");
    // Registered after the fixture's recorder but for another type; the log follows the order the
    // records were added, not the order of registration.
    other.ListenToEvent<Other>(&other, &mQueue);

    mQueue.AddEvent(Number(1));
    mQueue.AddEvent(Other(2));
    mQueue.AddEvent(Number(3));
    mQueue.DispatchEvents(0);

    EXPECT_EQ(mLog, std::vector<std::string>({"r Number 1 0", "o Other 2", "r Number 3 0"}));
}

TEST_F(EventQueueTest, ListenersOfOneTypeAreCalledInRegistrationOrderWithTheSamePayload)
{
    RawSpy first(GlobalGetEventTypeId<Other>());
    RawSpy second(GlobalGetEventTypeId<Other>());
    mQueue.AddEventListener(&first);
    mQueue.AddEventListener(&second);
    Recorder third(&mLog, "third");
    // third is registered after both spies, so it runs last; it sees the value back in host order,
    // 0x01020304 being 16909060.
    third.ListenToEvent<Other>(&third, &mQueue);

    mQueue.AddEvent(Other(0x01020304));
    mQueue.DispatchEvents(0);

    // Both see the one buffer the queue holds, in raw (big-endian) form; it
    // is still alive when the last listener runs.
    const std::string raw("\x01\x02\x03\x04", 4);
    ASSERT_EQ(first.mPayloads, std::vector<std::string>({raw}));
    ASSERT_EQ(second.mPayloads, std::vector<std::string>({raw}));
    // Equal addresses mean both spies were handed the same buffer rather than copies.
    EXPECT_EQ(first.mAddresses[0], second.mAddresses[0]);
    EXPECT_EQ(mLog, std::vector<std::string>({"third Other 16909060"}));
}

TEST_F(EventQueueTest, RecordWithoutFieldsIsQueuedAsOneZeroByte)
{
    RawSpy spy(GlobalGetEventTypeId<Empty>());
    mQueue.AddEventListener(&spy);

    mQueue.AddEvent(Empty());
    mQueue.DispatchEvents(0);

    // An Empty record has sizeof 1, so its payload is that single byte.
    EXPECT_EQ(spy.mPayloads, std::vector<std::string>({std::string(1, '\0')}));
}

TEST_F(EventQueueTest, RawEventsAreCopiedWhenAdded)
{
    RawSpy spy(77);
    mQueue.AddEventListener(&spy);

    char bytes[3] = {'a', 'b', 'c'};
    mQueue.AddRawEvent(77, bytes, 3);
    // Changing the source after AddRawEvent must not change the queued payload; the next add with
    // size 0 queues an empty payload.
    bytes[0] = 'x';
    mQueue.AddRawEvent(77, bytes, 0);
    mQueue.DispatchEvents(0);

    EXPECT_EQ(spy.mPayloads, std::vector<std::string>({"abc", ""}));
}

TEST_F(EventQueueTest, DestroyingAQueueDeliversNothingAndFreesTheListenerFromIt)
{
    auto queue = std::make_unique<EventQueue>();
    auto recorder = std::make_unique<Recorder>(&mLog, "gone");
    recorder->ListenToEvent<Number>(recorder.get(), queue.get());
    // The same recorder is now registered on two queues.
    recorder->ListenToEvent<Number>(recorder.get(), &mQueue);
    queue->AddEvent(Number(1));
    queue->AddEvent(Number(2));

    // Two records were pending; destroying the queue delivers neither.
    queue.reset();
    EXPECT_TRUE(mLog.empty());

    // Still registered on the queue that lives.
    mQueue.AddEvent(Number(3));
    mQueue.DispatchEvents(0);
    // The fixture's recorder registered first, so "r" comes before "gone".
    EXPECT_EQ(mLog, std::vector<std::string>({"r Number 3 0", "gone Number 3 0"}));

    // Its destruction must not reach the freed queue (the sanitizer build
    // would report it).
    recorder.reset();
}

TEST_F(EventQueueTest, DestroyedListenerGetsNothingAndItsRecordsAreDropped)
{
    auto recorder = std::make_unique<Recorder>(&mLog, "gone");
    recorder->ListenToEvent<Other>(recorder.get(), &mQueue);
    mQueue.AddEvent(Other(1));
    mQueue.AddEvent(Number(2));

    // Destroyed before dispatch: its Other(1) is dropped, while the Number still reaches the
    // fixture's recorder.
    recorder.reset();
    mQueue.DispatchEvents(0);

    EXPECT_EQ(mLog, std::vector<std::string>({"r Number 2 0"}));
    EXPECT_TRUE(mQueue.IsEmpty());
}

TEST_F(EventQueueTest, ReceiverMayAddToAnotherQueueWhileDispatching)
{
    class Forwarder : public EventListener<Forwarder>
    {
    public:
        explicit Forwarder(EventQueue* target) : mTarget(target) {}
        // Adds to a queue other than the one dispatching, which the rules allow; Other(4) becomes
        // Number(40).
        void ReceiveEvent(const Other& record) { mTarget->AddEvent(Number(record.mValue * 10)); }

    private:
        EventQueue* mTarget;
    };

    EventQueue source;
    Forwarder forwarder(&mQueue);
    forwarder.ListenToEvent<Other>(&forwarder, &source);
    source.AddEvent(Other(4));
    source.DispatchEvents(0);
    // The forwarded record reaches the recorder only when mQueue itself is dispatched.
    mQueue.DispatchEvents(0);

    EXPECT_EQ(mLog, std::vector<std::string>({"r Number 40 0"}));
}

// The queue's own rules are guarded by assertions that stop the program.
namespace
{
    // Breaks one rule of the queue from inside a delivery.
    class RuleBreaker : public EventListener<RuleBreaker>
    {
    public:
        enum Misdeed
        {
            ADD_TO_DISPATCHING_QUEUE,
            ADD_RAW_TO_DISPATCHING_QUEUE,
            DISPATCH_AGAIN,
            REGISTER_ON_DISPATCHING_QUEUE,
            DESTROY_REGISTERED_LISTENER
        };

        RuleBreaker(EventQueue* queue, Misdeed misdeed) : mQueue(queue), mMisdeed(misdeed)
        {
            ListenToEvent<Number>(this, queue);
        }

        void ReceiveEvent(const Number&)
        {
            // Each case touches the queue while it is dispatching Number(0), and each trips the
            // assertion on mDispatchInProgress.
            switch (mMisdeed)
            {
            case ADD_TO_DISPATCHING_QUEUE:
                mQueue->AddEvent(Number(1));
                break;
            case ADD_RAW_TO_DISPATCHING_QUEUE:
                mQueue->AddRawEvent(1, "x", 1);
                break;
            case DISPATCH_AGAIN:
                mQueue->DispatchEvents(0);
                break;
            case REGISTER_ON_DISPATCHING_QUEUE:
                ListenToEvent<Number>(this, mQueue);
                break;
            case DESTROY_REGISTERED_LISTENER:
                // The victim's destructor would unregister from the queue in mid-dispatch, which
                // is refused like registering.
                mVictim.reset();
                break;
            }
        }

        void ReceiveEvent(const Other&) {}

        std::unique_ptr<Recorder> mVictim;

    private:
        EventQueue* mQueue;
        Misdeed mMisdeed;
    };

    void BreakRule(RuleBreaker::Misdeed misdeed)
    {
        EventQueue queue;
        std::vector<std::string> log;
        RuleBreaker breaker(&queue, misdeed);
        // The victim listens for Other on the same queue, so destroying it has a registration to
        // remove.
        breaker.mVictim.reset(new Recorder(&log, "victim"));
        breaker.mVictim->ListenToEvent<Other>(breaker.mVictim.get(), &queue);
        queue.AddEvent(Number(0));
        // Only Number(0) is queued, so ReceiveEvent runs once, inside this dispatch.
        queue.DispatchEvents(0);
    }

    // The start of the death message; every misdeed trips this one assertion.
    const char* const DISPATCHING = "failed assertion `!mDispatchInProgress'";
}

TEST(EventQueueDeathTest, AddingToTheDispatchingQueueStops)
{
    EXPECT_DEATH(BreakRule(RuleBreaker::ADD_TO_DISPATCHING_QUEUE), DISPATCHING);
    EXPECT_DEATH(BreakRule(RuleBreaker::ADD_RAW_TO_DISPATCHING_QUEUE), DISPATCHING);
}

TEST(EventQueueDeathTest, DispatchingFromInsideADispatchStops)
{
    EXPECT_DEATH(BreakRule(RuleBreaker::DISPATCH_AGAIN), DISPATCHING);
}

TEST(EventQueueDeathTest, ChangingRegistrationsWhileDispatchingStops)
{
    EXPECT_DEATH(BreakRule(RuleBreaker::REGISTER_ON_DISPATCHING_QUEUE), DISPATCHING);
    EXPECT_DEATH(BreakRule(RuleBreaker::DESTROY_REGISTERED_LISTENER), DISPATCHING);
}

TEST(EventQueueDeathTest, RemovingAListenerThatIsNotRegisteredStops)
{
    // Nothing was ever added, so the queue has no list for the type at all.
    EXPECT_DEATH(
        {
            EventQueue queue;
            RawSpy spy(GlobalGetEventTypeId<Number>());
            queue.RemoveEventListener(&spy);
        },
        "failed assertion `false && \"SingleEventListener not found.\"'");
    EXPECT_DEATH(
        {
            // A list for the type exists, but not this listener in it.
            EventQueue queue;
            RawSpy registered(GlobalGetEventTypeId<Number>());
            RawSpy stranger(GlobalGetEventTypeId<Number>());
            queue.AddEventListener(&registered);
            queue.RemoveEventListener(&stranger);
        },
        "SingleEventListener not found.");
}

TEST(EventQueueDeathTest, RegisteringOneListenerTwiceOnAQueueStops)
{
    // The second AddEventListener of the same spy stops the program.
    EXPECT_DEATH(
        {
            EventQueue queue;
            RawSpy spy(GlobalGetEventTypeId<Number>());
            queue.AddEventListener(&spy);
            queue.AddEventListener(&spy);
        },
        "Event queue has already been added.");
}

TEST(EventQueueDeathTest, ForgettingAQueueThatIsNotListedStops)
{
    // The spy never joined this queue, so RemoveEventQueue finds nothing to forget.
    EXPECT_DEATH(
        {
            EventQueue queue;
            RawSpy spy(GlobalGetEventTypeId<Number>());
            spy.RemoveEventQueue(&queue);
        },
        "Event queue not found.");
}
