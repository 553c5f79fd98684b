#pragma once

#include "game/game_types.h"

#include <cstdint>

// Records that travel keep every 4-byte field big-endian while they sit in a
// queue or on the wire, so that the bytes sent are the bytes held and both
// computers agree whatever their byte order. Each hook converts one field in
// place between host order and big-endian; converting twice restores it. On
// a big-endian host they do nothing.
//
// There is one hook per kind of field so that a record's Swap() says what
// each of its words is, even though they all do the same thing to the bytes.

void SWAP32(void* word);
void SWAP32INT(int32_t* value);
void SWAP32FLOAT(float* value);
// A boolean that travels is a 32-bit word holding 0 or 1, never a C++ bool.
void SWAP32BOOL(int32_t* value);
// Team, UnitType, Direction: 32-bit enumerations.
void SWAP32ENUM(void* value);
void SWAP32UNITID(UnitId* value);
