#pragma once

#include "event_system/byte_order.h"
#include "event_system/event_type_id.h"
#include "utils/assert.h"

#include <deque>
#include <map>
#include <type_traits>
#include <vector>

class DataStream;
class EventFilter;
class SingleEventListenerBase;

// A first-in first-out queue of typed records, delivered on request to the
// listeners registered for each record type. The sender does not know its
// receivers, and the receiver decides how many records to take per frame.
//
// A record type E is a plain fixed-size record, copied byte for byte, with
// a Swap() that turns its 4-byte fields between host order and big-endian
// and a static GetEventTypeName() (see event_type_id.h). Records are held
// in raw form, that is after Swap(), exactly as they travel on the wire.
//
// Rules for listeners: while a queue dispatches, nothing may be added to
// it, it may not be dispatched again, and no listener may be registered on
// it or removed from it. A receiver that wants to change what it listens to
// records that and does it at its next update.
class EventQueue
{
public:
    // One pending record.
    struct RawEvent
    {
        int mTypeId;
        char* mData; // owned by the queue
        int mSize;
    };

    // What ReadRawEvent did with one message.
    enum ReadResult
    {
        READ_QUEUED,  // a record this queue accepts: it is queued
        READ_DROPPED, // read to its end and thrown away; the stream is in step
        READ_BROKEN   // the stream cannot go on: it is failed, end the connection
    };

    // The largest payload that a message read from a stream may announce: a
    // chat line. The messages have no length word of their own, so a bigger
    // size cannot be skipped and means the stream is out of step.
    static const int MAX_READ_EVENT_SIZE = 516;

    EventQueue();
    virtual ~EventQueue();

    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    template <typename E>
    void AddEvent(const E& event)
    {
        static_assert(std::is_trivially_copyable<E>::value, "records are copied byte for byte");
        E copy(event);
        copy.Swap();
        ASSERT(!mDispatchInProgress);
        AddRawEvent(GlobalGetEventTypeId<E>(), &copy, static_cast<int>(sizeof(E)));
    }

    // Queues a copy of `size` bytes, already in raw form.
    void AddRawEvent(int typeId, const void* data, int size);

    // Delivers the pending records in order: all of them for a count of 0
    // or less, else at most `count`. A record nobody listens to is dropped
    // and counts as delivered.
    void DispatchEvents(int count);

    // Removes the oldest pending record without delivering it, for an
    // owner that judges a record by where it came from before it is taken.
    void DiscardEvent();

    bool IsEmpty() const;

    // Used by the listener classes only (event_listener.h).
    void AddEventListener(SingleEventListenerBase* listener);
    void RemoveEventListener(SingleEventListenerBase* listener);

    // Writes one record as a message body: type id, size, payload in raw
    // form. Reads no queue state, so it can be called at any time.
    template <typename E>
    static void WriteEvent(const E& event, DataStream& stream)
    {
        static_assert(std::is_trivially_copyable<E>::value, "records are copied byte for byte");
        E copy(event);
        copy.Swap();
        WriteRawEvent(stream, GlobalGetEventTypeId<E>(), &copy, static_cast<int>(sizeof(E)));
    }

    static void WriteRawEvent(DataStream& stream, int typeId, const void* data, int size);

    // Reads one message body written by WriteEvent (type id, size, payload)
    // and queues the record when `filter` accepts it. The whole message is
    // always consumed, so the next one starts at its first byte, except when
    // the size is out of bounds or the stream ends inside the message: then
    // nothing more is read, the stream is failed and READ_BROKEN returned.
    // Pass an empty filter to consume a message that no queue takes.
    ReadResult ReadRawEvent(DataStream& stream, const EventFilter& filter);

private:
    std::deque<RawEvent> mRawEvents;
    std::map<int, std::vector<SingleEventListenerBase*>> mListeners;
    bool mDispatchInProgress;
};
