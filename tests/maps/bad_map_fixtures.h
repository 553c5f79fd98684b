#pragma once

#include <ostream>
#include <string>

// Text maps under tests/fixtures/maps/ that the map tool must refuse, with
// where the fault lies and a part of what it says about it.
struct BadMapFixture
{
    const char* mName;
    int mLine;
    int mColumn;
    const char* mMessagePart;
};

inline void PrintTo(const BadMapFixture& bad, std::ostream* out)
{
    *out << bad.mName;
}

const BadMapFixture BAD_MAP_FIXTURES[] = {
    {"bad_character", 3, 6, "bad character: 'q'"},
    {"unit_off_limits", 9, 1, "Infantry on the border"},
    {"ship_on_grass", 9, 3, "Battleship cannot stand on Grass"},
    {"building_off_limits", 2, 5, "City on the border"},
    {"missing_capital", 2, 1, "no capital of the Central Army"},
    {"second_capital", 3, 4, "a second capital of the Allied Forces"},
    {"neutral_capital", 3, 6, "a capital must belong to a side"},
};
