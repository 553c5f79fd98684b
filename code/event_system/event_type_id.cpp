#include "event_system/event_type_id.h"

uint32_t HashDjb2(const char* text)
{
    uint32_t hash = 0;
    for (const char* c = text; *c != '\0'; ++c)
    {
        // Sign-extended on every host, whatever the signedness of char, so
        // that names with bytes above 0x7F hash alike everywhere.
        const uint32_t byte = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
        hash = (hash * 33u) ^ byte;
    }
    return hash;
}
