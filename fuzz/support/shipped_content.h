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

    // Makes the working folder a scratch folder with a content folder of its
    // own: data/missions/campaign/ holds the campaign's missions (copied from
    // the test fixtures while the game ships none), so that campaigns read
    // from outside meet real missions to unlock, and targets may write their
    // input below data/ where the game accepts file names. Once per
    // process; removed when the fuzzer ends.
    void EnterScratchContentFolder();

    // Every card name that the shipped card texts give, in file order.
    const std::vector<std::string>& CardNames();
}
