#pragma once

#include <initializer_list>
#include <string>

// Big-endian words, the way every block of the game stores its ints, so that
// expected bytes read like the layout tables.
inline std::string Words(std::initializer_list<int> words)
{
    std::string bytes;
    for (int word : words)
    {
        const unsigned value = static_cast<unsigned>(word);
        bytes += static_cast<char>(value >> 24);
        bytes += static_cast<char>(value >> 16);
        bytes += static_cast<char>(value >> 8);
        bytes += static_cast<char>(value);
    }
    return bytes;
}
