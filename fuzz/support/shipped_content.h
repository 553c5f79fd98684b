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

    // Makes the working folder a scratch folder holding the campaign's
    // missions (data/missions/campaign/, copied from the test fixtures when
    // the game ships none), so that campaigns read from outside meet real
    // missions to unlock. Once per process; removed when the fuzzer ends.
    void EnterCampaignFolder();

    // Every card name that the shipped card texts give, in file order.
    const std::vector<std::string>& CardNames();
}
