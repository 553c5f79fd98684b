#pragma once

#include <cstdint>

// A record type is named on a queue and on the wire by a 32-bit id: the hash
// of its qualified name, such as "GameCommand::MoveUnit". Both computers of
// a network match must derive the same ids, so the hash is fixed forever:
// start at 0, and for each byte (sign-extended, as a signed char would be)
// h = h * 33 XOR byte.
uint32_t HashDjb2(const char* text);

// The id of record type E. E names itself with a static member
//     static const char* GetEventTypeName() { return "GameCommand::MoveUnit"; }
// and the name is hashed on the first call only.
template <typename E>
int GlobalGetEventTypeId()
{
    static int firstTime = 1;
    static int thisEventTypeId;
    if (firstTime != 0)
    {
        thisEventTypeId = static_cast<int>(HashDjb2(E::GetEventTypeName()));
        firstTime = 0;
    }
    return thisEventTypeId;
}
