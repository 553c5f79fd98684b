/*
 * Converts between raw byte strings and the spaced hex text that test expectations and failure
 * messages use: HexBytes pairs up hex digits and skips every other character, and ToHex writes
 * each byte as two upper-case digits, one space apart.
 */
#pragma once

#include <cctype>
#include <string>

// Byte strings written the way a hex dump shows them, "00 00 00 03 61".
inline std::string HexBytes(const std::string& text)
{
    std::string bytes;
    int high = -1;
    for (char c : text)
    {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            continue;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0)
        {
            high = digit;
        }
        else
        {
            bytes.push_back(static_cast<char>(high * 16 + digit));
            // A lone digit left over at the end is dropped, so "ABC" gives the single byte 0xAB.
            high = -1;
        }
    }
    return bytes;
}

// A hex dump of bytes, for readable failure messages.
inline std::string ToHex(const std::string& bytes)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (i > 0)
            text.push_back(' ');
        text.push_back(DIGITS[byte >> 4]);
        text.push_back(DIGITS[byte & 15]);
    }
    return text;
}
