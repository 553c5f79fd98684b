#pragma once

#include "event_system/event_queue.h"
#include "event_system/event_type_id.h"

#include <type_traits>
#include <vector>

// The records that a queue takes from a stream, by type id and exact size.
// Whatever else arrives is dropped before it can reach a listener, so
// listeners never see a record of the wrong size or of a type they did not
// expect from outside.
class EventFilter
{
public:
    // A further test of an accepted record's payload, given in raw form
    // (fields big-endian) and exactly the record's size; false drops it.
    typedef bool (*RawDataCheck)(const char* rawData);

    template <typename E>
    void Accept(RawDataCheck check = nullptr)
    {
        static_assert(sizeof(E) <= EventQueue::MAX_READ_EVENT_SIZE, "record too big to be read from a stream");
        AcceptRaw(GlobalGetEventTypeId<E>(), static_cast<int>(sizeof(E)), check);
    }

    void AcceptRaw(int typeId, int size, RawDataCheck check);

    bool Accepts(int typeId, const char* rawData, int size) const;

private:
    struct Entry
    {
        int mTypeId;
        int mSize;
        RawDataCheck mCheck;
    };

    std::vector<Entry> mEntries;
};
