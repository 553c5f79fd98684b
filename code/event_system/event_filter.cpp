/*
 * Stores accepted (type id, size, check) entries and answers whether a read record matches one;
 * the first entry with both values equal decides.
 */
#include "event_system/event_filter.h"

void EventFilter::AcceptRaw(int typeId, int size, RawDataCheck check)
{
    mEntries.push_back(Entry{typeId, size, check});
}

bool EventFilter::Accepts(int typeId, const char* rawData, int size) const
{
    for (const Entry& entry : mEntries)
    {
        if (entry.mTypeId == typeId && entry.mSize == size)
            return entry.mCheck == nullptr || entry.mCheck(rawData);
    }
    return false;
}
