#pragma once

#include "event_system/byte_order.h"

#include <cstdint>

// Small records that exist only in the tests, so that the queue and the
// listeners are tried on types of their own rather than on the game's.
namespace TestRecord
{
    struct Number
    {
        static const char* GetEventTypeName() { return "TestRecord::Number"; }

        explicit Number(int32_t value = 0, int32_t second = 0) : mValue(value), mSecond(second) {}

        void Swap()
        {
            SWAP32INT(&mValue);
            SWAP32INT(&mSecond);
        }

        int32_t mValue;
        int32_t mSecond;
    };

    struct Other
    {
        static const char* GetEventTypeName() { return "TestRecord::Other"; }

        explicit Other(int32_t value = 0) : mValue(value) {}

        void Swap() { SWAP32INT(&mValue); }

        int32_t mValue;
    };

    struct Empty
    {
        static const char* GetEventTypeName() { return "TestRecord::Empty"; }

        Empty() : mUnused(0) {}

        void Swap() {}

        char mUnused;
    };
}
