#pragma once

#include "support/scoped_working_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A campaign reads its missions from data/missions/campaign/ under the
// working folder; each test writes its own missions into a scratch folder and
// works from there, with the shipped card texts loaded.
class CampaignTest : public testing::Test
{
protected:
    struct Mission
    {
        std::string fileName;
        std::string name;
        int number;
        bool startsUnlocked;
        std::string unlocks;
    };

    void SetUp() override;
    void TearDown() override;

    void WriteMissions(const std::vector<Mission>& missions);

    std::string mFolder;
    std::unique_ptr<ScopedWorkingFolder> mWorkingFolder;
};

// Big-endian words and length-prefixed strings, to spell out records byte by
// byte in the tests.
class RecordBytes
{
public:
    RecordBytes& Int(int value);
    RecordBytes& Bool(bool value) { return Int(value ? 1 : 0); }
    RecordBytes& String(const std::string& value);
    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
};
