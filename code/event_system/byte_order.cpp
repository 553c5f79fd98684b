/*
 * Reverses a 4-byte field in place on little-endian hosts and leaves it as it is on big-endian
 * ones. Every typed hook forwards to SWAP32, and the static asserts hold each travelling type to
 * exactly 4 bytes, so the reversal covers the whole field.
 */
#include "event_system/byte_order.h"

#include <SDL_endian.h>

#include <cstring>

static_assert(sizeof(float) == 4, "floats travel as 4-byte words");
static_assert(sizeof(UnitId) == 4, "unit ids travel as 4-byte words");
static_assert(sizeof(Team) == 4 && sizeof(UnitType) == 4 && sizeof(Direction) == 4,
              "enumerations travel as 4-byte words");

void SWAP32(void* word)
{
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // Byte copies, because a field inside a raw payload need not be aligned.
    unsigned char bytes[4];
    std::memcpy(bytes, word, 4);
    const unsigned char reversed[4] = {bytes[3], bytes[2], bytes[1], bytes[0]};
    std::memcpy(word, reversed, 4);
#else
    (void)word;
#endif
}

void SWAP32INT(int32_t* value)
{
    SWAP32(value);
}

void SWAP32FLOAT(float* value)
{
    SWAP32(value);
}

void SWAP32BOOL(int32_t* value)
{
    SWAP32(value);
}

void SWAP32ENUM(void* value)
{
    SWAP32(value);
}

void SWAP32UNITID(UnitId* value)
{
    SWAP32(value);
}
