/*
 * Keeps the two-way link between one registration and its queues: each side records the other, and
 * whichever dies first unhooks itself from the survivors.
 */
#include "event_system/event_listener.h"

#include <algorithm>

SingleEventListenerBase::SingleEventListenerBase(int eventTypeId) : mEventTypeId(eventTypeId)
{
}

SingleEventListenerBase::~SingleEventListenerBase()
{
    // Only the queue's list changes here; RemoveEventListener leaves this vector alone, which
    // keeps this loop valid.
    for (EventQueue* queue : mEventQueues)
        queue->RemoveEventListener(this);
}

void SingleEventListenerBase::AddEventQueue(EventQueue* queue)
{
    if (std::find(mEventQueues.begin(), mEventQueues.end(), queue) != mEventQueues.end())
    {
        ASSERT(false && "Event queue has already been added.");
    }
    mEventQueues.push_back(queue);
}

void SingleEventListenerBase::RemoveEventQueue(EventQueue* queue)
{
    const auto found = std::find(mEventQueues.begin(), mEventQueues.end(), queue);
    if (found == mEventQueues.end())
    {
        ASSERT(false && "Event queue not found.");
    }
    mEventQueues.erase(found);
}
