#pragma once

#include <string>
#include <vector>

// The fuzzers judge outside input against the game's own content, as the
// game would, whatever folder they are started from.
namespace ShippedContent
{
    // An absolute path below the source tree, e.g. Path("data/tables.txt").
    std::string Path(const std::string& relative);

    // Makes the program-wide unit tables from the shipped file once; stops
    // the fuzzer when they cannot be read, since every finding would be false.
    void CreateTables();

    // Makes the program-wide card factory from the shipped card texts once;
    // stops the fuzzer when they cannot be read.
    void CreateCardFactory();

    // Every card name that the shipped card texts give, in file order.
    const std::vector<std::string>& CardNames();
}
