#include "event_system/event_queue.h"

#include "data_stream/data_stream.h"
#include "event_system/event_filter.h"
#include "event_system/event_listener.h"

#include <algorithm>
#include <cstring>

EventQueue::EventQueue() : mDispatchInProgress(false)
{
}

EventQueue::~EventQueue()
{
    // The listeners outlive us: they only forget this queue, so that their
    // own destruction later does not reach back into freed memory.
    for (auto& entry : mListeners)
    {
        for (SingleEventListenerBase* listener : entry.second)
            listener->RemoveEventQueue(this);
    }
    for (RawEvent& event : mRawEvents)
        delete[] event.mData;
}

void EventQueue::AddRawEvent(int typeId, const void* data, int size)
{
    ASSERT(!mDispatchInProgress);
    ASSERT(size >= 0);
    char* copy = new char[size];
    if (size > 0)
        std::memcpy(copy, data, size);
    mRawEvents.push_back(RawEvent{typeId, copy, size});
}

void EventQueue::DiscardEvent()
{
    ASSERT(!mDispatchInProgress);
    if (mRawEvents.empty())
        return;
    delete[] mRawEvents.front().mData;
    mRawEvents.pop_front();
}

void EventQueue::DispatchEvents(int count)
{
    ASSERT(!mDispatchInProgress);
    mDispatchInProgress = true;

    int delivered = 0;
    while (!mRawEvents.empty())
    {
        // Nothing can be added while we dispatch, so the front event stays
        // where it is while its listeners run.
        const RawEvent& event = mRawEvents.front();
        const auto listeners = mListeners.find(event.mTypeId);
        if (listeners != mListeners.end())
        {
            for (SingleEventListenerBase* listener : listeners->second)
                listener->ReceiveRawEvent(event.mData, event.mSize);
        }
        delete[] event.mData;
        mRawEvents.pop_front();

        ++delivered;
        if (count > 0 && delivered >= count)
            break;
    }

    mDispatchInProgress = false;
}

bool EventQueue::IsEmpty() const
{
    return mRawEvents.empty();
}

void EventQueue::AddEventListener(SingleEventListenerBase* listener)
{
    ASSERT(!mDispatchInProgress);
    mListeners[listener->GetEventTypeId()].push_back(listener);
    listener->AddEventQueue(this);
}

void EventQueue::RemoveEventListener(SingleEventListenerBase* listener)
{
    ASSERT(!mDispatchInProgress);
    const auto entry = mListeners.find(listener->GetEventTypeId());
    if (entry == mListeners.end())
    {
        ASSERT(false && "SingleEventListener not found.");
    }
    std::vector<SingleEventListenerBase*>& listeners = entry->second;
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end())
    {
        ASSERT(false && "SingleEventListener not found.");
    }
    // The listener's own list of queues is left alone: its destructor, the
    // only caller, is walking it.
    listeners.erase(found);
}

void EventQueue::WriteRawEvent(DataStream& stream, int typeId, const void* data, int size)
{
    stream.Write(&typeId);
    stream.Write(&size);
    // The stream's raw operation serves both directions and so takes a
    // mutable pointer; writing leaves the bytes as they are.
    stream.Write(static_cast<char*>(const_cast<void*>(data)), size);
}

namespace
{
    // Socket streams fail when a read comes up short; memory and file
    // streams only flag it. Either way the message is incomplete.
    bool ReadCameInFull(const DataStream& stream, bool hadShortReadBefore)
    {
        return stream.IsGood() && (hadShortReadBefore || !stream.HadShortRead());
    }
}

EventQueue::ReadResult EventQueue::ReadRawEvent(DataStream& stream, const EventFilter& filter)
{
    const bool hadShortReadBefore = stream.HadShortRead();

    int typeId = 0;
    int size = 0;
    stream.Read(&typeId);
    stream.Read(&size);
    if (!ReadCameInFull(stream, hadShortReadBefore))
    {
        stream.Fail();
        return READ_BROKEN;
    }

    // A size out of bounds cannot be skipped: there is no way to find the
    // start of the next message, so the stream is given up.
    if (size < 0 || size > MAX_READ_EVENT_SIZE)
    {
        stream.Fail();
        return READ_BROKEN;
    }

    char payload[MAX_READ_EVENT_SIZE];
    std::memset(payload, 0, sizeof(payload));
    if (size > 0)
        stream.Read(payload, size);
    if (!ReadCameInFull(stream, hadShortReadBefore))
    {
        stream.Fail();
        return READ_BROKEN;
    }

    if (!filter.Accepts(typeId, payload, size))
        return READ_DROPPED;
    AddRawEvent(typeId, payload, size);
    return READ_QUEUED;
}
