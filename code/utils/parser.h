#pragma once

#include <fstream>
#include <string>

// Hands out the words, integers and quoted texts of a text file one at a
// time, front to back. The grammar of each file belongs to its reader; this
// only knows white space, decimal integers and double quotes.
//
// Readers check Error() after their reads: a missing file, a missing or
// unterminated quote, a malformed number, and a number or quoted text that
// the end of the file cuts off all set it, and it stays set. Only a word may
// be missing at the end: an empty word is how readers find the end.
class Parser
{
public:
    explicit Parser(const std::string& path);

    bool Error() const;

    // True once the stream has met the end of the file (or has no file).
    bool EndOfFile() const;

    // The next word, running to the next white space; empty at the end.
    std::string ReadString();

    // The next decimal integer with an optional sign. The end of the file,
    // or a word that is not a number (or one beyond int), gives 0 and sets
    // the error flag, since what follows can no longer be read in step.
    int ReadInt();

    // The text between the next pair of double quotes, exactly as written.
    // Only blanks may stand before the opening quote (not tabs or line
    // breaks); anything else, or the end of the file before either quote,
    // sets the error flag.
    std::string ReadQuotedString();

private:
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    std::ifstream mStream;
    bool mError;
};
