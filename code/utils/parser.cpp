/*
 * Reads whitespace-separated words, integers and double-quoted texts from one file in order. A
 * failure flag is kept, and Error combines it with the stream's state, so callers read several
 * values and then check once.
 */
#include "utils/parser.h"

Parser::Parser(const std::string& path) : mStream(path), mError(false)
{
}

bool Parser::Error() const
{
    return !mStream.is_open() || mStream.bad() || mError;
}

bool Parser::EndOfFile() const
{
    // A file that never opened counts as both an error and the end, so a loop reading it stops at
    // once.
    return !mStream.is_open() || mStream.eof();
}

std::string Parser::ReadString()
{
    std::string word;
    // An empty word comes back at the end of the file or on a failed read.
    mStream >> word;
    return word;
}

int Parser::ReadInt()
{
    mStream >> std::ws;
    if (mStream.eof() || mStream.fail())
    {
        // A number the file was cut short of is as missing as a malformed
        // one.
        mError = true;
        return 0;
    }
    int value = 0;
    mStream >> value;
    if (mStream.fail())
    {
        mError = true;
        return 0;
    }
    return value;
}

std::string Parser::ReadQuotedString()
{
    std::string text;
    char c;
    do
    {
        if (!mStream.get(c) || Error())
        {
            mError = true;
            return text;
        }
    } while (c == ' ');

    // Only spaces may come before the opening quote. The text runs to the next quote with no
    // escapes, so it cannot contain a quote.
    if (c != '"')
    {
        mError = true;
        return text;
    }
    while (true)
    {
        if (!mStream.get(c) || Error())
        {
            mError = true;
            return text;
        }
        if (c == '"')
            return text;
        text += c;
    }
}
