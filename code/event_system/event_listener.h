#pragma once

#include "event_system/event_queue.h"
#include "event_system/event_type_id.h"
#include "utils/assert.h"

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// One registration: records of one type, from the queues it is registered
// on, for one receiving object. The queue knows only type ids and raw
// bytes; the registration turns them back into a typed record.
class SingleEventListenerBase
{
public:
    explicit SingleEventListenerBase(int eventTypeId);
    // Unregisters from every queue that still lists it.
    virtual ~SingleEventListenerBase();

    SingleEventListenerBase(const SingleEventListenerBase&) = delete;
    SingleEventListenerBase& operator=(const SingleEventListenerBase&) = delete;

    // The payload of one record in raw form, as the queue holds it.
    virtual void ReceiveRawEvent(const char* rawData, int rawDataSize) = 0;

    int GetEventTypeId() const { return mEventTypeId; }

    // Called by the queue only: on registration, and when the queue dies
    // before the registration does.
    void AddEventQueue(EventQueue* queue);
    void RemoveEventQueue(EventQueue* queue);

private:
    const int mEventTypeId;
    std::vector<EventQueue*> mEventQueues;
};

// Delivers records of type E to T::ReceiveEvent(const E&).
template <typename E, typename T>
class SingleEventListener : public SingleEventListenerBase
{
public:
    explicit SingleEventListener(T* listener)
        : SingleEventListenerBase(GlobalGetEventTypeId<E>()), mListener(listener)
    {
    }

    void ReceiveRawEvent(const char* rawData, int rawDataSize) override
    {
        static_assert(std::is_trivially_copyable<E>::value, "records are copied byte for byte");
        // Records that reach a queue from outside were checked for their
        // size on the way in, so a wrong size here is our own mistake.
        ASSERT(rawDataSize == static_cast<int>(sizeof(E)));

        // Records need not have a default constructor, so the local copy is
        // made from the bytes themselves.
        alignas(E) unsigned char storage[sizeof(E)];
        std::memcpy(storage, rawData, sizeof(E));
        E& event = *std::launder(reinterpret_cast<E*>(storage));
        event.Swap();
        mListener->ReceiveEvent(static_cast<const E&>(event));
    }

private:
    T* mListener;
};

// The first base of a class T that receives records: T declares one
// ReceiveEvent(const E&) per record type E and calls ListenToEvent<E> once
// per record type and queue. Every registration ends when this part of the
// object is destroyed, after T's own destructor body; the queues may have
// died before.
template <typename T>
class EventListener
{
public:
    EventListener() = default;

    virtual ~EventListener()
    {
        for (std::unique_ptr<SingleEventListenerBase>& listener : mSingleEventListeners)
            listener.reset();
    }

    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;

    template <typename E>
    void ListenToEvent(T* listener, EventQueue* queue)
    {
        std::unique_ptr<SingleEventListenerBase> single(new SingleEventListener<E, T>(listener));
        queue->AddEventListener(single.get());
        mSingleEventListeners.push_back(std::move(single));
    }

private:
    std::vector<std::unique_ptr<SingleEventListenerBase>> mSingleEventListeners;
};
